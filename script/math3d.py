# The Python twin of the program's vec3 and quat: the same formulas, with
# Python errors where the C++ types yield infinities or NaNs.
from math import *

deg_to_rad_mul = 2 * pi / 360
decimals_printed = 6


def look_at(eye, center, up):
    f = (center - eye).normalized()
    s = cross(f, up.normalized())
    u = cross(s, f)
    return (vec3(s.x, s.y, s.z), vec3(u.x, u.y, u.z), vec3(f.x, f.y, f.z))


class quat(object):
    def __init__(self, x=0.0, y=0.0, z=0.0, w=1.0):
        self.x = float(x)
        self.y = float(y)
        self.z = float(z)
        self.w = float(w)

    @staticmethod
    def make(v, w):
        return quat(v.x, v.y, v.z, w)

    @staticmethod
    def make_rot(v, a):
        return quat.make(v.normalized() * sin(a / 2.0), cos(a / 2.0))

    @staticmethod
    def from_mat3(m):
        """The quaternion of the 3x3 matrix m[row][column], by the trace."""
        trace = m[0][0] + m[1][1] + m[2][2]
        if trace > 0:
            root = sqrt(trace + 1)
            w = 0.5 * root
            root = 0.5 / root
            return quat((m[2][1] - m[1][2]) * root,
                        (m[0][2] - m[2][0]) * root,
                        (m[1][0] - m[0][1]) * root,
                        w)
        next = (1, 2, 0)
        i = 0
        if m[1][1] > m[0][0]:
            i = 1
        if m[2][2] > m[i][i]:
            i = 2
        j = next[i]
        k = next[j]
        q = [0.0, 0.0, 0.0]
        root = sqrt(m[i][i] - m[j][j] - m[k][k] + 1)
        q[i] = 0.5 * root
        root = 0.5 / root
        w = (m[k][j] - m[j][k]) * root
        q[j] = (m[j][i] + m[i][j]) * root
        q[k] = (m[k][i] + m[i][k]) * root
        return quat(q[0], q[1], q[2], w)

    @staticmethod
    def from_axes(a, b, c):
        return quat.from_mat3(((a[0], b[0], c[0]),
                               (a[1], b[1], c[1]),
                               (a[2], b[2], c[2])))

    def __str__(self):
        n = decimals_printed
        return 'v = (%0.*f %0.*f %0.*f), w = %0.*f' % (n, self.x, n, self.y,
                                                      n, self.z, n, self.w)

    def v(self):
        return vec3(self.x, self.y, self.z)

    def __len__(self):
        return 4

    def __getitem__(self, k):
        if k == 0:
            return self.x
        if k == 1:
            return self.y
        if k == 2:
            return self.z
        if k == 3:
            return self.w
        raise IndexError('quat index out of range')

    def to_mat4(self):
        """The rotation matrix, 16 floats row by row."""
        x, y, z, w = self.x, self.y, self.z, self.w
        if x * x + y * y + z * z + w * w > 0:
            s = 2.0
        else:
            s = 0
        xs = x * s
        ys = y * s
        zs = z * s
        wxs = w * xs
        wys = w * ys
        wzs = w * zs
        xxs = x * xs
        xys = x * ys
        xzs = x * zs
        yys = y * ys
        yzs = y * zs
        zzs = z * zs
        return (1.0 - (yys + zzs), xys - wzs, xzs + wys, 0.0,
                xys + wzs, 1.0 - (xxs + zzs), yzs - wxs, 0.0,
                xzs - wys, yzs + wxs, 1.0 - (xxs + yys), 0.0,
                0.0, 0.0, 0.0, 1.0)

    def reverse(self):
        pass

    def similar(self, q2):
        pass

    def mul(self, q2):
        raise TypeError('quat.mul is not implemented; use q1 * q2')

    def __add__(self, q):
        return quat(self.x + q.x, self.y + q.y, self.z + q.z, self.w + q.w)

    def __sub__(self, q):
        return quat(self.x - q.x, self.y - q.y, self.z - q.z, self.w - q.w)

    def __mul__(self, f):
        if isinstance(f, quat):
            return quat.concat(self, f)
        if isinstance(f, (int, float)):
            return quat(self.x * f, self.y * f, self.z * f, self.w * f)
        raise TypeError('a quat multiplies only a number or a quat')

    def __rmul__(self, f):
        return self * f

    def __truediv__(self, f):
        return self * (1.0 / f)

    def __itruediv__(self, f):
        self.x /= f
        self.y /= f
        self.z /= f
        self.w /= f
        return self

    @staticmethod
    def concat(q1, q2):
        """The Hamilton product: q1 applied after q2."""
        w = q1.w * q2.w - dot(q1.v(), q2.v())
        v = q1.w * q2.v() + q2.w * q1.v() + vec3.cross(q1.v(), q2.v())
        return quat.make(v, w)

    def normalize(self):
        self /= sqrt(quat.dot(self, self))
        return self

    def normalized(self):
        return self / sqrt(quat.dot(self, self))

    @staticmethod
    def dot(a, b):
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w

    def rotate(self, v):
        s = self.normalized()
        return (s * quat.make(v, 0) * s.conj()).v()

    def conj(self):
        return quat(-self.x, -self.y, -self.z, self.w)

    def __neg__(self):
        # The conjugate, as in the program's quat, not the negation.
        return self.conj()

    def power(self, t):
        return quat.make(self.v() * sin(t * self.w), cos(t * self.w))


class vec3(object):
    def __init__(self, x=0.0, y=0.0, z=0.0):
        self.x = float(x)
        self.y = float(y)
        self.z = float(z)

    def __getitem__(self, i):
        return {0: self.x, 1: self.y, 2: self.z}[i]

    @staticmethod
    def from_quat(q):
        return vec3(q.x, q.y, q.z)

    def xyz(self):
        return (self.x, self.y, self.z)

    def __add__(self, b):
        return vec3(self.x + b.x, self.y + b.y, self.z + b.z)

    def __sub__(self, b):
        return vec3(self.x - b.x, self.y - b.y, self.z - b.z)

    def __neg__(self):
        return vec3(-self.x, -self.y, -self.z)

    def __mul__(self, f):
        return vec3(self.x * f, self.y * f, self.z * f)

    def __rmul__(self, f):
        return vec3(self.x * f, self.y * f, self.z * f)

    def __truediv__(self, f):
        return self * (1.0 / float(f))

    def __itruediv__(self, f):
        f = float(f)
        self.x /= f
        self.y /= f
        self.z /= f
        return self

    def normalize(self):
        self /= sqrt(vec3.dot(self, self))
        return self

    def normalized(self):
        return self / sqrt(vec3.dot(self, self))

    @staticmethod
    def dot(a, b):
        return a.x * b.x + a.y * b.y + a.z * b.z

    @staticmethod
    def cross(a, b):
        return vec3(a.y * b.z - a.z * b.y,
                    a.z * b.x - a.x * b.z,
                    a.x * b.y - a.y * b.x)

    def __str__(self):
        n = decimals_printed
        return '(%0.*f %0.*f %0.*f)' % (n, self.x, n, self.y, n, self.z)


def dot(a, b):
    """The dot of a's own class, so it serves vec3 and quat alike."""
    return a.dot(a, b)


def cross(a, b):
    return a.cross(a, b)


def angle(q1, q2):
    return acos(dot(q1, q2))


def crapslerp(q0, q1, t):
    w = angle(q0, q1)
    if w < 0.00001:
        return q0
    return (q0 * sin((1 - t) * w) + q1 * sin(t * w)) / sin(w)


def clamp(v, min, max):
    if v < min:
        return min
    if v > max:
        return max
    return v


def slerp(q0, q1, t):
    """No sign flip: for a negative dot product it takes the longer arc."""
    d = dot(q0, q1)
    if d > 0.9995:
        return (q0 + t * (q1 - q0)).normalize()
    d = clamp(d, -1, 1)
    v = acos(d) * t
    q2 = q1 - q0 * d
    q2.normalize()
    return q0 * cos(v) + q2 * sin(v)


def plane_intersect_line(plane_p1, plane_p2, plane_p3, line_p1, line_p2):
    n = cross(plane_p1 - plane_p3, plane_p2 - plane_p3)
    u = dot(n, plane_p1 - line_p1) / dot(n, line_p2 - line_p1)
    return line_p1 + u * (line_p2 - line_p1)
