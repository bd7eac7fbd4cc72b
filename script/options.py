# The command line, parsed with optparse. Defines session_id and opt(); the
# options reader evaluates opt()[0].__dict__.
import optparse
import os
import time

from program import run_ending

# The local start time; names the default recording file and the screenshots.
session_id = '%s-%02d-%02d_%02d:%02d:%02d' % tuple(time.localtime()[:6])


class _Parser(optparse.OptionParser):
    """Tells the program that the run ends before it writes the help or a
    usage error, which a full output may hold up."""

    def print_help(self, file=None):
        run_ending()
        optparse.OptionParser.print_help(self, file)

    def error(self, msg):
        run_ending()
        optparse.OptionParser.error(self, msg)


def opt():
    """(parsed values, remaining arguments) of sys.argv; the remaining
    arguments are always an empty list."""
    parser = _Parser()
    parser.add_option('--gui', dest='gui', action='store_true', default=False)
    parser.add_option('--loadstate', dest='loadstate', action='store_true',
                      default=False)
    parser.add_option('--hz', dest='hz', action='store_true', default=False)
    parser.add_option('--joystick', dest='joystick', action='store_true',
                      default=False)
    parser.add_option('--noinvert_yaxis', dest='invert_yaxis',
                      action='store_false', default=True)
    # A name that is not a mode is a usage error: taken for "record", a typo
    # would record over the file meant for replay.
    modes = ['record', 'render', 'replay', 'replayeveryframe', 'single_thread']
    parser.add_option('--playbackmode', dest='playbackmode', action='store',
                      type='choice', choices=modes, default='record',
                      help='record (default), replay, replayeveryframe, render')
    parser.add_option('--playbackfile', dest='playbackfile', action='store',
                      default=os.path.join('record', session_id))
    parser.add_option('--crapvsync', dest='vsync', action='store_true',
                      default=False)
    parser.add_option('--startpaused', dest='startpaused', action='store_true',
                      default=False)
    parser.add_option('--fourcams', dest='fourcams', action='store_true',
                      default=False)
    parser.add_option('--fullscreen', dest='fullscreen', action='store_true',
                      default=False)
    values, words = parser.parse_args()
    # A word that is no option is a usage error too: a mode typed without
    # --playbackmode= would record over the file meant for replay.
    if words:
        parser.error('not an option: %r' % words[0])
    return values, words
