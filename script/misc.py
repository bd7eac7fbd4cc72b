# Small helpers shared by the other scripts.
import random

# Seeded, so a run that used it would be repeatable.
rnd = random.Random(0).randint


def flatten(l):
    """A new list of the elements of each item of l, in order."""
    result = []
    for item in l:
        result.extend(item)
    return result


def dprint(*a):
    """Prints its arguments' str() forms joined by blanks."""
    print(*a)


def startgui():
    import guiqt
    guiqt.start()
