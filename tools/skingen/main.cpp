// skingen: draws Corvane's window skins (main window, statistics window) and the program icon.
//
// Everything is laid out in the coordinates of the 1x skins and drawn again at twice the scale
// for the @2x pictures. The output is deterministic: noise comes from integer hashes and a
// fixed-seed xorshift. The window cuts away every pixel of its skin's bottom-left colour
// (white), so white appears only outside the rounded outline: a white pixel inside the frame
// would be a hole through the window. A check of these rules runs after drawing, or alone
// with --check.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMatrix4x4>
#include <QPainter>
#include <QPainterPath>
#include <QVector3D>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

// --- Noise -----------------------------------------------------------------------------------

uint32_t hashU32(uint32_t a) {
    a ^= a >> 16;
    a *= 0x7feb352dU;
    a ^= a >> 15;
    a *= 0x846ca68bU;
    return a ^ (a >> 16);
}

double lattice(int x, int y, uint32_t seed) {
    return hashU32(uint32_t(x) * 0x9E3779B1U ^ hashU32(uint32_t(y) + seed * 0x85EBCA6BU)) /
           4294967295.0;
}

double valueNoise(double x, double y, uint32_t seed) {
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    double fx = x - xi, fy = y - yi;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const double top = std::lerp(lattice(xi, yi, seed), lattice(xi + 1, yi, seed), fx);
    const double bottom = std::lerp(lattice(xi, yi + 1, seed), lattice(xi + 1, yi + 1, seed), fx);
    return std::lerp(top, bottom, fy);
}

double fbm(double x, double y, int octaves, uint32_t seed) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i, x *= 2.03, y *= 2.03, amp *= 0.5) {
        sum += amp * valueNoise(x, y, seed + i);
        norm += amp;
    }
    return sum / norm;
}

struct Rng { // xorshift32
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double range(double a, double b) { return a + (b - a) * (next() / 4294967296.0); }
};

double smoothStep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// --- Pixel and painter helpers ---------------------------------------------------------------

QRectF box(double x1, double y1, double x2, double y2) { // inclusive pixel bounds
    return QRectF(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

// Signed distance to a rounded rectangle, positive inside.
double roundRectDistance(double px, double py, const QRectF& r, double radius) {
    const double qx = std::abs(px - r.center().x()) - (r.width() / 2 - radius);
    const double qy = std::abs(py - r.center().y()) - (r.height() / 2 - radius);
    return radius - std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) -
           std::min(std::max(qx, qy), 0.0);
}

// Runs f(x, y, rgb) over every pixel of an opaque 32-bit image and stores the clamped result.
void forEachPixel(QImage& img, const std::function<void(int, int, double*)>& f) {
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            double c[3] = {double(qRed(line[x])), double(qGreen(line[x])), double(qBlue(line[x]))};
            f(x, y, c);
            auto byte = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
            line[x] = qRgb(byte(c[0]), byte(c[1]), byte(c[2]));
        }
    }
}

void blurLine(QRgb* p, int n, int stride, int radius, std::vector<QRgb>& tmp) {
    tmp.assign(n, 0);
    for (int i = 0; i < n; ++i)
        tmp[i] = p[i * stride];
    for (int i = 0; i < n; ++i) {
        int r = 0, g = 0, b = 0, cnt = 0;
        for (int k = std::max(0, i - radius); k <= std::min(n - 1, i + radius); ++k, ++cnt) {
            r += qRed(tmp[k]);
            g += qGreen(tmp[k]);
            b += qBlue(tmp[k]);
        }
        p[i * stride] = qRgb(r / cnt, g / cnt, b / cnt);
    }
}

// Three box-blur passes (close to a Gaussian) over a region of an opaque image.
void blurRegion(QImage& img, QRect r, int radius) {
    r &= img.rect();
    auto* bits = reinterpret_cast<QRgb*>(img.bits());
    const int stride = img.bytesPerLine() / 4;
    std::vector<QRgb> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            blurLine(bits + y * stride + r.left(), r.width(), 1, radius, tmp);
        for (int x = r.left(); x <= r.right(); ++x)
            blurLine(bits + r.top() * stride + x, r.height(), stride, radius, tmp);
    }
}

QFont font(const char* family, int px, bool bold) {
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return f;
}

QPainterPath textPath(const QFont& f, const QString& text) {
    QPainterPath path;
    path.addText(0, 0, f, text);
    return path;
}

QPainterPath rounded(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath circle(QPointF c, double r) {
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

QLinearGradient ramp(QPointF a, QPointF b, const QGradientStops& stops) {
    QLinearGradient g(a, b);
    g.setStops(stops);
    return g;
}

QPen roundPen(const QColor& c, double w) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void paint(QPainter& p, const QPainterPath& path, const QBrush& brush,
           const QPen& pen = Qt::NoPen) {
    p.setPen(pen);
    p.setBrush(brush);
    p.drawPath(path);
}

void limb(QPainter& p, QPointF a, QPointF b, double w, const QColor& c) {
    p.setPen(roundPen(c, w));
    p.drawLine(a, b);
}

void setUp(QPainter& p, int s) {
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
}

// --- Stone frame -----------------------------------------------------------------------------

// Grey stone with a little relief lit from the top left, speckled like granite.
QImage stoneImage(int w, int h, int s) {
    QImage img(w * s, h * s, QImage::Format_RGB32);
    auto height = [](double u, double v) {
        return fbm(u / 26.0, v / 26.0, 5, 11) + 0.35 * fbm(u / 7.0, v / 7.0, 3, 31);
    };
    forEachPixel(img, [&](int x, int y, double* c) {
        const double u = (x + 0.5) / s, v = (y + 0.5) / s;
        const double slope =
            height(u + 0.8, v) - height(u - 0.8, v) + height(u, v + 0.8) - height(u, v - 0.8);
        const double vein = std::pow(1 - std::abs(2 * fbm(u / 55.0, v / 40.0, 4, 57) - 1), 14);
        const double grain = lattice(int(std::floor(u)), int(std::floor(v)), 77) - 0.5;
        const bool pit = lattice(int(std::floor(u / 1.5)), int(std::floor(v / 1.5)), 5) > 0.965;
        const double g =
            148 + 34 * (height(u, v) - 0.6) - 90 * slope + 8 * grain - 22 * vein - 26 * pit;
        c[0] = g + 2;
        c[1] = g + 1;
        c[2] = g - 3;
    });
    return img;
}

// A rounded rim along the inside of the outline, lit from the top left, and a carved groove.
void shadeFrameRim(QImage& img, int s, double radius) {
    const QRectF outer(0, 0, img.width(), img.height());
    auto dist = [&](double x, double y) { return roundRectDistance(x, y, outer, radius * s); };
    forEachPixel(img, [&](int x, int y, double* c) {
        const double px = x + 0.5, py = y + 0.5, t = dist(px, py) / s;
        if (t <= 4 || t >= 14)
            return;
        const double nx = dist(px + 1, py) - dist(px - 1, py),
                     ny = dist(px, py + 1) - dist(px, py - 1);
        const double facing = (0.55 * nx + 0.85 * ny) / std::max(1e-6, std::hypot(nx, ny));
        double delta = t < 11 ? 46 * facing * std::pow(1 - (t - 4) / 7, 1.5) : 0;
        delta += (t >= 11.2 && t < 12.2) ? -20 : (t >= 12.2 && t < 13.2) ? 14 : 0;
        for (int i = 0; i < 3; ++i)
            c[i] += delta;
    });
}

// Black 4-px outline, white outside the rounded corners and nowhere inside: the rest is kept
// off pure white, the colour the window cuts away.
void finishSkin(QImage& img, int s, double radius) {
    const QRectF outer(0, 0, img.width(), img.height());
    forEachPixel(img, [&](int x, int y, double* c) {
        const double d = roundRectDistance(x + 0.5, y + 0.5, outer, radius * s);
        const double ink = std::clamp(4.0 * s + 0.5 - d, 0.0, 1.0);
        for (int i = 0; i < 3; ++i)
            c[i] = d <= 0 ? 255 : std::min(252.0, c[i] * (1 - ink));
    });
}

// --- Football: a truncated icosahedron wrapped onto a sphere ---------------------------------

struct BallFaces {
    std::vector<std::vector<QVector3D>> pentagons, hexagons;
};

// Pentagons sit around the icosahedron's vertices, hexagons on its faces; each corner is a
// third of the way along an icosahedron edge.
BallFaces ballFaces() {
    const float phi = (1 + std::sqrt(5.0f)) / 2;
    std::vector<QVector3D> v;
    for (float a : {-1.0f, 1.0f})
        for (float b : {-phi, phi})
            v.insert(v.end(), {{0, a, b}, {a, b, 0}, {b, 0, a}});
    auto adjacent = [&](int i, int j) { return std::abs((v[i] - v[j]).length() - 2) < 1e-3f; };
    auto third = [&](int i, int j) { return v[i] + (v[j] - v[i]) / 3; };
    BallFaces f;
    for (int i = 0; i < 12; ++i) {
        std::vector<int> ring; // neighbours of i in order around it
        for (int step = 0; step < 5; ++step)
            for (int j = 0; j < 12; ++j)
                if (adjacent(i, j) && (ring.empty() || adjacent(j, ring.back())) &&
                    std::find(ring.begin(), ring.end(), j) == ring.end()) {
                    ring.push_back(j);
                    break;
                }
        f.pentagons.emplace_back();
        for (int j : ring)
            f.pentagons.back().push_back(third(i, j));
    }
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            for (int k = j + 1; k < 12; ++k)
                if (adjacent(i, j) && adjacent(j, k) && adjacent(i, k))
                    f.hexagons.push_back({third(i, j), third(j, i), third(j, k), third(k, j),
                                          third(k, i), third(i, k)});
    return f;
}

struct BallColours {
    QColor light, dark, seam;
};

// `spin` turns the pattern about the view axis, in degrees.
void drawFootball(QPainter& p, QPointF c, double r, const BallColours& col, float spin) {
    static const BallFaces faces = ballFaces();
    QMatrix4x4 turn;
    turn.rotate(spin, 0, 0, 1);
    turn.rotate(-7.5f, 0, 1, 0);
    turn.rotate(39.7f, 1, 0, 0); // a pentagon faces the viewer, tipped slightly
    // Each edge is split into short pieces wrapped onto the sphere; points behind it go to the rim.
    auto project = [&](const std::vector<QVector3D>& poly, std::vector<float>& z) {
        QPolygonF out;
        for (size_t i = 0; i < poly.size(); ++i)
            for (int k = 0; k < 8; ++k) {
                const QVector3D q = turn.map(
                    (poly[i] + (poly[(i + 1) % poly.size()] - poly[i]) * (k / 8.0f)).normalized());
                QPointF d(q.x(), -q.y());
                if (q.z() < 0)
                    d /= std::max(1e-6, std::hypot(d.x(), d.y()));
                out << c + d * r;
                z.push_back(q.z());
            }
        return out;
    };
    const QPainterPath disc = circle(c, r);
    p.save();
    p.setClipPath(disc);
    p.fillPath(disc, col.light);
    p.setPen(Qt::NoPen);
    p.setBrush(col.dark);
    for (const auto& pent : faces.pentagons) {
        std::vector<float> z;
        const QPolygonF poly = project(pent, z);
        if (*std::max_element(z.begin(), z.end()) > 0)
            p.drawPolygon(poly);
    }
    p.setPen(roundPen(col.seam, std::max(0.7, r * 0.045)));
    for (const auto& hex : faces.hexagons) {
        std::vector<float> z;
        const QPolygonF poly = project(hex, z);
        for (qsizetype i = 0, n = poly.size(); i < n; ++i)
            if (z[i] > 0 && z[(i + 1) % n] > 0)
                p.drawLine(poly[i], poly[(i + 1) % n]);
    }
    QRadialGradient shade(c - QPointF(r * 0.38, r * 0.42), r * 1.55);
    shade.setStops({{0.0, QColor(255, 255, 255, 70)},
                    {0.35, QColor(255, 255, 255, 0)},
                    {0.75, QColor(0, 0, 0, 30)},
                    {1.0, QColor(0, 0, 0, 110)}});
    p.fillPath(disc, shade);
    p.restore();
    const double rim = std::max(0.8, r * 0.05);
    paint(p, circle(c, r - rim / 2), Qt::NoBrush, QPen(col.seam, rim));
}

// --- Photograph pieces: crowd, boards, pitch, players ----------------------------------------

struct Kit {
    QColor shirt, shorts, socks, skin, hair;
};

const Kit kRed{{196, 36, 40}, {235, 235, 232}, {196, 36, 40}, {214, 168, 128}, {50, 35, 25}};
const Kit kBlue{{32, 78, 176}, {24, 32, 70}, {32, 78, 176}, {176, 128, 92}, {30, 25, 20}};
const Kit kKeeper{{232, 200, 40}, {30, 30, 30}, {232, 200, 40}, {214, 168, 128}, {90, 60, 30}};

// Angles in degrees: lean from upright (+ to the right); limbs from hanging straight down
// (+ towards the right), upper part first. L and R are the limbs on the left and right.
struct Pose {
    double lean, armL[2], armR[2], legL[2], legR[2];
};

QPointF along(double deg, double len) {
    return {std::sin(qDegreesToRadians(deg)) * len, std::cos(qDegreesToRadians(deg)) * len};
}

// A player `h` tall whose hips stand h/2 above `feet`.
void drawPlayer(QPainter& p, QPointF feet, double h, const Kit& k, const Pose& q) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(feet, 0.2 * h, 0.035 * h);
    const QPointF hip = feet - QPointF(0, 0.5 * h), up = along(180 - q.lean, 1),
                  side(-up.y(), up.x());
    const QPointF neck = hip + up * (0.31 * h);
    const QPointF shoulder[2] = {neck - side * (0.11 * h), neck + side * (0.11 * h)};
    const QPointF hips[2] = {hip - side * (0.055 * h), hip + side * (0.055 * h)};
    const double* legs[2] = {q.legL, q.legR};
    const double* arms[2] = {q.armL, q.armR};
    for (int i = 0; i < 2; ++i) {
        const QPointF knee = hips[i] + along(legs[i][0], 0.25 * h);
        const QPointF ankle = knee + along(legs[i][1], 0.24 * h);
        limb(p, hips[i], knee, 0.075 * h, k.skin);
        limb(p, knee + (ankle - knee) * 0.15, ankle, 0.062 * h, k.socks);
        limb(p, ankle, ankle + along(legs[i][1] + (i ? 27 : -27), 0.05 * h), 0.05 * h,
             QColor(25, 25, 25));
        limb(p, hips[i], hips[i] + (knee - hips[i]) * 0.45, 0.095 * h, k.shorts);
    }
    QPainterPath torso(shoulder[0]);
    torso.lineTo(shoulder[1]);
    torso.lineTo(hips[1] + side * (0.02 * h));
    torso.lineTo(hips[0] - side * (0.02 * h));
    torso.closeSubpath();
    paint(p, torso, k.shirt, roundPen(k.shirt, 0.05 * h));
    paint(p, torso,
          ramp(neck - side * (0.14 * h), neck + side * (0.14 * h), // lit from the left
               {{0, QColor(255, 255, 255, 50)},
                {0.5, QColor(255, 255, 255, 0)},
                {1, QColor(0, 0, 0, 60)}}));
    for (int i = 0; i < 2; ++i) {
        const QPointF elbow = shoulder[i] + along(arms[i][0], 0.16 * h);
        limb(p, elbow, elbow + along(arms[i][1], 0.15 * h), 0.042 * h, k.skin);
        limb(p, shoulder[i], elbow, 0.055 * h, k.shirt);
    }
    const QPointF head = neck + up * (0.085 * h);
    p.setPen(Qt::NoPen);
    p.setBrush(k.skin);
    p.drawEllipse(head, 0.058 * h, 0.066 * h);
    p.setBrush(k.hair);
    p.drawChord(QRectF(head.x() - 0.06 * h, head.y() - 0.07 * h, 0.12 * h, 0.11 * h), 0, 180 * 16);
}

// Rows of spectators, far rows first; heads grow from head0 to head1 towards the bottom.
void drawCrowd(QPainter& p, const QRectF& r, double head0, double head1, uint32_t seed,
               bool cheering) {
    static const QColor shirts[] = {{190, 40, 40},  {30, 70, 170},  {230, 230, 225}, {40, 40, 45},
                                    {200, 170, 60}, {90, 110, 130}, {150, 30, 40},   {60, 120, 70}};
    static const QColor skins[] = {{226, 186, 150}, {200, 150, 110}, {150, 100, 70}, {110, 75, 55}};
    p.fillRect(
        r, ramp(r.topLeft(), r.bottomLeft(), {{0, QColor(40, 42, 50)}, {1, QColor(70, 70, 76)}}));
    Rng rng(seed);
    for (double y = r.top() + head0; y < r.bottom() + head1;) {
        const double hs = head0 + (head1 - head0) * (y - r.top()) / r.height();
        for (double x = r.left() - rng.range(0, 2 * hs); x < r.right() + 2 * hs;
             x += hs * rng.range(1.9, 2.5)) {
            const double hy = y + rng.range(-0.4, 0.4) * hs;
            p.setPen(Qt::NoPen);
            p.setBrush(shirts[rng.next() % 8].darker(100 + int(rng.next() % 45)));
            p.drawEllipse(QPointF(x, hy + 1.9 * hs), 1.25 * hs, 1.4 * hs);
            if (cheering && rng.range(0, 1) < 0.25) {
                const double side = rng.range(0, 1) < 0.5 ? -1 : 1;
                limb(p, QPointF(x + side * hs, hy + hs),
                     QPointF(x + side * 1.6 * hs, hy - 1.6 * hs), 0.7 * hs, skins[rng.next() % 4]);
                p.setPen(Qt::NoPen);
            }
            p.setBrush(skins[rng.next() % 4]);
            p.drawEllipse(QPointF(x, hy), 0.85 * hs, 0.95 * hs);
            if (rng.range(0, 1) < 0.5) {
                p.setBrush(QColor(45, 35, 30));
                p.drawChord(QRectF(x - 0.9 * hs, hy - hs, 1.8 * hs, 1.3 * hs), 0, 180 * 16);
            }
        }
        y += hs * 2.0;
    }
}

// Advertising boards: coloured panels with blocks for lettering.
void drawBoards(QPainter& p, const QRectF& r, uint32_t seed, int letterAlpha) {
    static const QColor panels[] = {{30, 60, 150}, {180, 30, 35}, {230, 190, 40},
                                    {30, 110, 60}, {35, 35, 40},  {240, 240, 235}};
    Rng rng(seed);
    const double h = r.height();
    for (double x = r.left(); x < r.right(); x += h * 6) {
        const QColor c = panels[rng.next() % 6];
        p.fillRect(QRectF(x, r.top(), h * 6, h), c);
        QColor ink = c.lightness() > 150 ? QColor(30, 30, 40) : QColor(240, 240, 235);
        ink.setAlpha(letterAlpha);
        for (double bx = x + h * 0.6, i = 0; i < 4; ++i) {
            const double bw = h * rng.range(0.5, 1.2);
            p.fillRect(QRectF(bx, r.top() + h * 0.3, bw, h * 0.4), ink);
            bx += bw + h * 0.25;
        }
    }
    p.fillRect(QRectF(r.left(), r.bottom() - 0.6, r.width(), 0.6), QColor(0, 0, 0, 90));
}

// Mowed grass: stripes that widen towards the viewer, hazy in the distance.
void drawPitch(QPainter& p, const QRectF& r) {
    for (int i = 0, n = 9; i < n; ++i) {
        const double y0 = r.top() + r.height() * std::pow(double(i) / n, 1.45);
        const double y1 = r.top() + r.height() * std::pow(double(i + 1) / n, 1.45);
        p.fillRect(QRectF(r.left(), y0, r.width(), y1 - y0 + 0.5),
                   i % 2 ? QColor(72, 146, 62) : QColor(58, 128, 52));
    }
    p.fillRect(r, ramp(r.topLeft(), r.bottomLeft(),
                       {{0, QColor(200, 220, 190, 70)}, {0.5, QColor(200, 220, 190, 0)}}));
}

// A new photograph with a blurred crowd (out of focus) in its top `crowdH` rows.
QImage photoWithCrowd(QSizeF size, int s, double crowdH, double head0, double head1, uint32_t seed,
                      bool cheering, int blur) {
    QImage img(int(size.width()) * s, int(size.height()) * s, QImage::Format_RGB32);
    QPainter p(&img);
    setUp(p, s);
    drawCrowd(p, QRectF(0, 0, size.width(), crowdH), head0, head1, seed, cheering);
    p.end();
    blurRegion(img, QRect(0, 0, img.width(), int(crowdH) * s), blur * s);
    return img;
}

// Dims the photograph: muted colours, a slight vignette, faded towards light grey, film grain.
void finishPhoto(QImage& img, int s, const std::function<double(double)>& fadeAtY) {
    const double w = img.width(), h = img.height();
    forEachPixel(img, [&](int x, int y, double* c) {
        const double ex = (x + 0.5) / w * 2 - 1, ey = (y + 0.5) / h * 2 - 1;
        const double vignette = 1 - 0.09 * (ex * ex + ey * ey);
        const double grey = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2], f = fadeAtY((y + 0.5) / s);
        const double grain = (lattice(x, y, 991) - 0.5) * 9, fadeTo[3] = {204, 208, 204};
        for (int i = 0; i < 3; ++i)
            c[i] = (c[i] * 0.7 + grey * 0.3) * vignette * (1 - f) + fadeTo[i] * f + grain;
    });
}

// A photograph set into the stone: recessed edge, inner shadow, black rounded outline.
void drawPhotoPanel(QPainter& p, const QRectF& r, double radius, const QImage& photo,
                    const std::function<void()>& drawOnPhoto) {
    const QPainterPath panel = rounded(r.adjusted(1, 1, -1, -1), radius);
    paint(p, panel.translated(1, 1), Qt::NoBrush, QPen(QColor(255, 255, 250, 90), 2));
    p.save();
    p.setClipPath(panel);
    p.drawImage(r, photo);
    drawOnPhoto();
    paint(p, panel.translated(1, 1.5), Qt::NoBrush, QPen(QColor(0, 0, 0, 60), 5));
    p.restore();
    paint(p, panel, Qt::NoBrush, QPen(Qt::black, 2));
}

// --- Main window skin (635 x 350) ------------------------------------------------------------

constexpr int kMainW = 635, kMainH = 350;
constexpr double kMainRadius = 31;
const QRectF kPanel = box(79, 56, 619, 332);

// The match behind the central panel, in panel coordinates (541 x 277): a shot at goal.
QImage matchScene(int s) {
    const QSizeF size = kPanel.size();
    QImage img = photoWithCrowd(size, s, 52, 1.6, 2.8, 4242, false, 1);
    QPainter p(&img);
    setUp(p, s);
    drawBoards(p, QRectF(0, 50, size.width(), 9), 77, 255);
    drawPitch(p, QRectF(0, 59, size.width(), size.height() - 59));
    const QColor line(235, 240, 230, 210); // goal line, six-yard box, penalty box, arc and spot
    p.setPen(QPen(line, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(0, 68), QPointF(size.width(), 68));
    p.drawPolyline(QPolygonF({{175, 68}, {165, 86}, {375, 86}, {365, 68}}));
    p.drawPolyline(QPolygonF({{95, 68}, {40, 128}, {500, 128}, {445, 68}}));
    p.drawArc(QRectF(200, 108, 140, 44), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    p.drawEllipse(QPointF(270, 110), 1.6, 0.8);
    p.setBrush(QColor(225, 228, 230, 70)); // the net, then posts and crossbar
    p.drawPolygon(QPolygonF(
        {{208, 28}, {218, 20}, {322, 20}, {332, 28}, {332, 68}, {322, 60}, {218, 60}, {208, 68}}));
    p.setPen(QPen(QColor(235, 238, 240, 120), 0.5));
    for (double x = 220; x < 322; x += 5)
        p.drawLine(QPointF(x, 20), QPointF(x, 60));
    for (double y = 22; y < 60; y += 5)
        p.drawLine(QPointF(218, y), QPointF(322, y));
    p.setPen(QPen(QColor(242, 244, 244), 2.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF({{208, 68.5}, {208, 27}, {332, 27}, {332, 68.5}}));
    drawPlayer(p, {238, 62}, 40, kKeeper, {60, {118, 128}, {132, 140}, {-40, -62}, {-55, -75}});
    drawPlayer(p, {170, 98}, 50, kBlue, {-5, {-20, -10}, {25, 10}, {-8, 6}, {12, -4}});
    drawPlayer(p, {378, 102}, 52, kRed, {8, {-30, -60}, {35, 70}, {-20, 10}, {25, -15}});
    drawPlayer(p, {455, 118}, 56, kBlue, {-12, {-40, -20}, {20, 60}, {-30, 0}, {18, 30}});
    drawPlayer(p, {52, 180}, 82, kBlue, {10, {-30, -50}, {30, 10}, {-15, 5}, {22, -10}});
    drawPlayer(p, {500, 188}, 84, kRed, {-6, {-35, -70}, {40, 20}, {-25, 15}, {15, -20}});
    drawPlayer(p, {268, 212}, 100, kRed,
               {-10, {-55, -30}, {60, 85}, {-8, 2}, {48, 100}}); // striker
    drawFootball(p, {286, 27}, 3.4, {QColor(240, 240, 236), QColor(40, 40, 40), QColor(60, 60, 60)},
                 23);
    p.end();
    // Fade more under the black header line at the top and the footer line at the bottom.
    finishPhoto(img, s, [](double y) {
        return 0.5 + 0.24 * (1 - smoothStep(16, 24, y)) + 0.24 * smoothStep(252, 259, y);
    });
    return img;
}

// A blue winged ball.
void drawEmblem(QPainter& p) {
    const QPointF c(47, 36);
    const QColor navy(16, 42, 112), blue(40, 96, 200), pale(176, 204, 246);
    for (int side : {-1, 1})
        for (auto [deg, len] : {std::pair{30.0, 35.5}, {13.0, 34.4}, {-4.0, 31.0}}) { // feathers
            const QPointF dir(side * std::cos(qDegreesToRadians(deg)),
                              -std::sin(qDegreesToRadians(deg)));
            const QPointF n(-dir.y(), dir.x()), root = c + dir * 14.0, tip = c + dir * len;
            const QPointF mid = c + dir * (len - 9);
            QPainterPath feather(root);
            feather.quadTo(mid + n * 5.0, tip);
            feather.quadTo(mid - n * 5.0, root);
            paint(p, feather, ramp(root, tip, {{0, blue}, {1, pale}}), QPen(navy, 1.1));
        }
    paint(p, circle(c, 23.3), navy);
    paint(p, circle(c, 21.5),
          ramp(c - QPointF(0, 22), c + QPointF(0, 22),
               {{0, QColor(90, 140, 230)}, {1, QColor(24, 60, 150)}}));
    drawFootball(p, c, 17.5, {QColor(214, 228, 250), QColor(28, 70, 170), navy}, 8.6f);
}

// The banner: a raised plate of lighter stone with the name cut in black letters. The window
// sets a large "+" of its own at x 549, right after the name.
void drawTitle(QPainter& p) {
    const QPainterPath banner = rounded(box(88, 9, 610, 50).adjusted(0.8, 0.8, -0.8, -0.8), 20);
    paint(p, banner.translated(1.2, 1.6), QColor(0, 0, 0, 55));
    paint(p, banner, QColor(255, 255, 250, 52));
    p.save();
    p.setClipPath(banner);
    paint(p, banner.translated(1, 1.2), Qt::NoBrush, QPen(QColor(255, 255, 255, 110), 2));
    paint(p, banner.translated(-1, -1.2), Qt::NoBrush, QPen(QColor(0, 0, 0, 70), 2));
    p.restore();
    paint(p, banner, Qt::NoBrush, QPen(Qt::black, 1.6));
    QFont f = font("DejaVu Serif", 34, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 9);
    QPainterPath name = textPath(f, "CORVANE");
    name.translate(544 - name.boundingRect().right(), 40.5);
    paint(p, name.translated(0.8, 1.0), QColor(255, 255, 250, 150));
    paint(p, name, QColor(10, 10, 12));
    const double left = name.boundingRect().left(); // rules leading to the name
    const QColor ink(20, 20, 22);
    p.setPen(QPen(ink, 1.4));
    p.drawLine(QPointF(128, 27.5), QPointF(left - 16, 27.5));
    p.setPen(QPen(ink, 0.8));
    p.drawLine(QPointF(138, 32.5), QPointF(left - 22, 32.5));
    p.drawLine(QPointF(138, 22.5), QPointF(left - 22, 22.5));
    paint(p, circle(QPointF(left - 9, 27.5), 2.6), ink);
    paint(p, circle(QPointF(118, 27.5), 2.6), ink);
}

// The About hot spot: a "?" in a black circle.
void drawAboutBadge(QPainter& p) {
    const QPointF c(612.5, 52.5);
    paint(p, circle(c, 8), QColor(8, 8, 10), QPen(QColor(200, 200, 196, 160), 1.2));
    QPainterPath q = textPath(font("DejaVu Sans", 13, true), "?");
    paint(p, q.translated(c - q.boundingRect().center()), QColor(214, 214, 208));
}

// Dark glassy box for silver lettering.
void drawDarkBox(QPainter& p, const QRectF& r, double radius) {
    paint(p, rounded(r.translated(1, 1.5), radius), QColor(0, 0, 0, 45));
    paint(p, rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), radius),
          ramp(r.topLeft(), r.bottomLeft(),
               {{0, QColor(46, 52, 64, 228)}, {1, QColor(12, 14, 20, 236)}}),
          QPen(Qt::black, 1));
    paint(p, rounded(r.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1), Qt::NoBrush,
          QPen(QColor(255, 255, 255, 38), 1));
}

// The commentary box: opaque and darker than the other boxes, since its text flashes pure red
// (and yellow), which must read at 4.5:1 or better on every pixel under the text.
void drawCommentaryBox(QPainter& p, const QRectF& r, double radius) {
    paint(p, rounded(r.translated(1, 1.5), radius), QColor(0, 0, 0, 45));
    paint(p, rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), radius),
          ramp(r.topLeft(), r.bottomLeft(), {{0, QColor(17, 19, 25)}, {1, QColor(5, 6, 9)}}),
          QPen(Qt::black, 1));
    paint(p, rounded(r.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1), Qt::NoBrush,
          QPen(QColor(255, 255, 255, 38), 1));
}

// The central panel: the photograph, boxes for the labels, the frosted event-list veils.
void drawMainPanel(QPainter& p, int s) {
    QImage scene = matchScene(s);
    const QRectF veils[] = {box(159, 136, 295, 238), box(398, 136, 534, 238)};
    for (const QRectF& v : veils) // frosted glass: blur the photograph under the veils
        blurRegion(scene,
                   QRectF(v.translated(-kPanel.topLeft()).topLeft() * s, v.size() * s).toRect(),
                   3 * s);
    drawPhotoPanel(p, kPanel, 13, scene, [] {});
    for (const QRectF& v : veils) {
        paint(p, rounded(v.adjusted(0.5, 0.5, -0.5, -0.5), 3), QColor(60, 66, 76, 42),
              QPen(QColor(0, 0, 0, 120), 1));
        p.setPen(QPen(QColor(255, 255, 255, 60), 1));
        p.drawLine(QPointF(v.left() + 2, v.top() + 1.5), QPointF(v.right() - 2, v.top() + 1.5));
    }
    for (const QRectF& r : {box(97, 74, 323, 128), box(375, 74, 601, 128)})
        drawDarkBox(p, r, 10);
    for (const QRectF& r :
         {box(97, 134, 154, 188), box(307, 134, 392, 188), box(544, 134, 601, 188)})
        drawDarkBox(p, r, 9);
    drawCommentaryBox(p, box(99, 242, 603, 313), 12);
    QPainterPath v; // "V" between the team names, with a light halo
    v.addPolygon(QPolygonF(
        {{342, 97}, {347.4, 97}, {350, 110}, {352.6, 97}, {358, 97}, {352.7, 117}, {347.3, 117}}));
    v.closeSubpath();
    paint(p, v, Qt::NoBrush, roundPen(QColor(235, 238, 232, 150), 2));
    paint(p, v, QColor(8, 8, 10));
}

QImage renderMain(int s) {
    QImage img = stoneImage(kMainW, kMainH, s);
    shadeFrameRim(img, s, kMainRadius);
    QPainter p(&img);
    setUp(p, s);
    drawTitle(p);
    drawEmblem(p);
    drawMainPanel(p, s);
    drawAboutBadge(p);
    p.end();
    finishSkin(img, s, kMainRadius);
    return img.convertToFormat(QImage::Format_RGB888);
}

// --- Statistics window skin (289 x 231) ------------------------------------------------------

constexpr int kStatsW = 289, kStatsH = 231;
constexpr double kStatsRadius = 29;
const QRectF kStatsPanel = box(10, 58, 278, 198);
const std::pair<const char*, int> kStatRows[] = {{"Shots On Target", 64}, {"Shots Off Target", 86},
                                                 {"Corners", 108},        {"Fouls", 129},
                                                 {"Yellow Cards", 151},   {"Red Cards", 174}};

// Two players celebrating in front of a cheering crowd, in panel coordinates (269 x 141).
QImage celebrationScene(int s) {
    const QSizeF size = kStatsPanel.size();
    QImage img = photoWithCrowd(size, s, 74, 2.6, 4.2, 909, true, 2);
    QPainter p(&img);
    setUp(p, s);
    drawBoards(p, QRectF(0, 70, size.width(), 12), 5, 70);
    drawPitch(p, QRectF(0, 82, size.width(), size.height() - 82));
    drawPlayer(p, {72, 152}, 100, kRed, {-4, {-120, -160}, {100, 150}, {-12, 10}, {14, -8}});
    drawPlayer(p, {200, 156}, 150, kRed, {3, {-140, -170}, {140, 168}, {-14, 4}, {14, -4}});
    p.end();
    finishPhoto(img, s, [](double) { return 0.44; });
    return img;
}

// A dark bar with a circle for the goals: at the right end for home, at the left for away.
void drawTeamBar(QPainter& p, bool home) {
    const QPointF c(home ? 117.5 : 169.5, 35.5);
    const QRectF body = home ? QRectF(10, 21, 108, 29) : QRectF(169, 21, 110, 29);
    const QPainterPath bar = rounded(body.adjusted(1, 1, -1, -1), 8).united(circle(c, 16.5));
    paint(p, bar.translated(1, 1.5), QColor(0, 0, 0, 55));
    paint(p, bar, ramp({0, 18}, {0, 53}, {{0, QColor(50, 56, 68)}, {1, QColor(12, 14, 20)}}),
          QPen(Qt::black, 2));
    paint(p, circle(c, 13.5), Qt::NoBrush, QPen(QColor(255, 255, 255, 45), 1));
    p.drawLine(QPointF(body.left() + (home ? 7 : 20), 23.5),
               QPointF(body.right() - (home ? 20 : 7), 23.5));
}

// Row captions in dark letters with a light halo, and light chips under the window's numbers.
void drawStatRows(QPainter& p) {
    const QFont f = font("DejaVu Sans", 12, true);
    for (const auto& [caption, top] : kStatRows) {
        for (double x : {22.5, 230.5})
            paint(p, rounded(QRectF(x, top - 1.5, 36, 15), 4), QColor(244, 244, 238, 150),
                  QPen(QColor(40, 40, 40, 70), 1));
        QPainterPath text = textPath(f, caption);
        text.translate(144.5 - text.boundingRect().center().x(), top + 9);
        paint(p, text, Qt::NoBrush, roundPen(QColor(238, 240, 234, 170), 3.2));
        paint(p, text, QColor(20, 22, 28));
    }
}

QImage renderStats(int s) {
    QImage img = stoneImage(kStatsW, kStatsH, s);
    shadeFrameRim(img, s, kStatsRadius);
    QPainter p(&img);
    setUp(p, s);
    drawTeamBar(p, true);
    drawTeamBar(p, false);
    drawPhotoPanel(p, kStatsPanel, 11, celebrationScene(s), [&] { drawStatRows(p); });
    p.end();
    finishSkin(img, s, kStatsRadius);
    return img.convertToFormat(QImage::Format_RGB888);
}

// --- Icon: a black-and-white football on a transparent background ----------------------------

QImage renderIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = size / 2.0 - std::max(0.5, size / 64.0);
    drawFootball(p, QPointF(size / 2.0, size / 2.0), r, {Qt::white, QColor(12, 12, 12), Qt::black},
                 6);
    return img;
}

// --- Checks ----------------------------------------------------------------------------------

// Size, opacity, white only in the cut-away corners and never inside the frame, black outline.
bool checkSkin(const QString& dir, const char* file, int w, int h, int s, double radius) {
    const QImage raw(dir + "/" + file);
    const QImage img = raw.convertToFormat(QImage::Format_ARGB32);
    const int W = w * s, H = h * s;
    int errors = 0;
    auto fail = [&](const QString& e) {
        if (errors++ < 8)
            std::fprintf(stderr, "%s: %s\n", file, qPrintable(e));
    };
    auto at = [](QPoint q) { return QString("(%1,%2)").arg(q.x()).arg(q.y()); };
    if (img.size() != QSize(W, H)) {
        fail(QString("size %1x%2, want %3x%4").arg(img.width()).arg(img.height()).arg(W).arg(H));
    } else {
        const QRgb white = qRgb(255, 255, 255);
        auto isWhite = [&](QPoint q) { return img.pixel(q) == white; };
        for (int y = 0; raw.hasAlphaChannel() && y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (qAlpha(img.pixel(x, y)) != 255)
                    fail("pixel " + at({x, y}) + " is not opaque");
        for (QPoint c : {QPoint(0, H - 1), QPoint(0, 0), QPoint(W - 1, 0), QPoint(W - 1, H - 1)})
            if (!isWhite(c))
                fail("corner pixel " + at(c) + " is not white");
        // White reachable from the picture's edge is the cut-away outside; other white is inside.
        std::vector<char> outside(size_t(W) * H, 0);
        std::vector<QPoint> todo;
        for (int x = 0; x < W; ++x)
            todo.insert(todo.end(), {QPoint(x, 0), QPoint(x, H - 1)});
        for (int y = 0; y < H; ++y)
            todo.insert(todo.end(), {QPoint(0, y), QPoint(W - 1, y)});
        while (!todo.empty()) {
            const QPoint q = todo.back();
            todo.pop_back();
            if (!QRect(0, 0, W, H).contains(q) || outside[size_t(q.y()) * W + q.x()] || !isWhite(q))
                continue;
            outside[size_t(q.y()) * W + q.x()] = 1;
            todo.insert(todo.end(),
                        {q + QPoint(1, 0), q - QPoint(1, 0), q + QPoint(0, 1), q - QPoint(0, 1)});
        }
        std::vector<QPoint> holes; // white enclosed by the frame: the desktop would show there
        const int R = int(std::ceil(radius * s));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool inCorner = (x < R || x >= W - R) && (y < R || y >= H - R);
                if (outside[size_t(y) * W + x] && !inCorner)
                    fail("white pixel " + at({x, y}) + " on the edge outside the corners");
                else if (!outside[size_t(y) * W + x] && isWhite({x, y}))
                    holes.push_back({x, y});
            }
        if (!holes.empty())
            fail(QString("%1 white pixels inside the outline, the first at %2")
                     .arg(holes.size())
                     .arg(at(holes.front())));
        // Just inside each corner, on the diagonal, and across each edge lies the black outline.
        const int k = int(std::ceil(radius * s * (1 - M_SQRT1_2))) + 1;
        for (QPoint c : {QPoint(k, k), QPoint(W - 1 - k, k), QPoint(k, H - 1 - k),
                         QPoint(W - 1 - k, H - 1 - k)})
            if (isWhite(c) || qGray(img.pixel(c)) > 60)
                fail("pixel " + at(c) + " just inside a corner is not outline");
        for (int i = 0; i < 4 * s; ++i)
            for (QPoint c : {QPoint(i, H / 2), QPoint(W - 1 - i, H / 2), QPoint(W / 2, i),
                             QPoint(W / 2, H - 1 - i)})
                if (img.pixel(c) != qRgb(0, 0, 0))
                    fail("outline pixel " + at(c) + " is not black");
    }
    std::printf("%s: %s\n", file, errors ? "FAILED" : "ok");
    return errors == 0;
}

bool checkIcon(const QString& dir, const char* file, int size) {
    const QImage img(dir + "/" + file);
    const bool ok = img.size() == QSize(size, size) && img.hasAlphaChannel() &&
                    qAlpha(img.pixel(0, 0)) == 0 && qAlpha(img.pixel(size / 2, size / 2)) == 255;
    std::printf("%s: %s\n", file, ok ? "ok" : "FAILED");
    return ok;
}

// The pictures the program shows at start are bitmaps it uses where they lie in its resources,
// without decoding or copying them: 32 bits a pixel in the byte order of a QImage of
// Format_RGB32 (blue, green, red, 255) or, for the icon, Format_ARGB32 (blue, green, red,
// alpha), rows from the top down, the pixels at a multiple of four bytes from the file's
// start. Any reader of BMP files reads them as well. Every file in the resources is a
// multiple of four bytes long, so that each bitmap starts aligned there whatever the order
// the resource compiler puts them in.
constexpr int kBitmapPixelsAt = 128; // the headers, then zeros

QByteArray bitmapFile(const QImage& source) {
    const bool alpha = source.hasAlphaChannel();
    const QImage img = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const qint64 pixels = qint64(img.width()) * img.height() * 4;
    QByteArray out;
    auto put = [&out](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char((value >> (8 * i)) & 0xFF));
    };
    out.append("BM");
    put(quint32(kBitmapPixelsAt + pixels), 4); // file size
    put(0, 4);                                 // reserved
    put(kBitmapPixelsAt, 4);                   // where the pixels start
    put(alpha ? 108 : 40, 4); // BITMAPV4HEADER for the masks, else BITMAPINFOHEADER
    put(quint32(img.width()), 4);
    put(quint32(-img.height()), 4); // negative: the rows run from the top down
    put(1, 2);                      // planes
    put(32, 2);                     // bits a pixel
    put(alpha ? 3 : 0, 4);          // BI_BITFIELDS, else BI_RGB; no compression either way
    put(quint32(pixels), 4);
    put(2835, 4); // 72 dots an inch
    put(2835, 4);
    put(0, 4); // colours used
    put(0, 4); // colours important
    if (alpha) {
        for (quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            put(mask, 4);
        put(0x73524742, 4);               // LCS_sRGB
        out.append(QByteArray(48, '\0')); // end points and gamma, unused with sRGB
    }
    out.append(QByteArray(kBitmapPixelsAt - out.size(), '\0'));
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(alpha ? qAlpha(row[x]) : 0xFF));
        }
    }
    return out;
}

quint32 little(const QByteArray& bytes, int at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bitmap layout the program takes in place, as written above.
bool checkBitmapLayout(const QString& dir, const char* file, int w, int h, bool alpha) {
    const QByteArray b = fileBytes(dir + "/" + file);
    const qint64 pixels = qint64(w) * h * 4;
    const bool ok =
        b.size() >= kBitmapPixelsAt && b.startsWith("BM") && little(b, 10, 4) % 4 == 0 &&
        little(b, 14, 4) >= (alpha ? 108u : 40u) && little(b, 18, 4) == quint32(w) &&
        qint32(little(b, 22, 4)) == -h && little(b, 28, 2) == 32 &&
        little(b, 30, 4) == (alpha ? 3u : 0u) &&
        (!alpha || (little(b, 54, 4) == 0x00FF0000 && little(b, 58, 4) == 0x0000FF00 &&
                    little(b, 62, 4) == 0x000000FF && little(b, 66, 4) == 0xFF000000)) &&
        b.size() == qint64(little(b, 10, 4)) + pixels;
    if (!ok)
        std::fprintf(stderr, "%s: not a top-down 32-bit bitmap of %dx%d at a multiple of 4\n", file,
                     w, h);
    return ok;
}

// Every file the program's resources hold is a multiple of four bytes long.
bool checkLengthsInResources(const QString& dir) {
    bool ok = true;
    for (const char* file : {"main.bmp", "stats.bmp", "icon.bmp", "main@2x.png", "stats@2x.png"})
        if (fileBytes(dir + "/" + file).size() % 4 != 0) {
            std::fprintf(stderr, "%s: not a multiple of four bytes long\n", file);
            ok = false;
        }
    return ok;
}

// A PNG file, made a multiple of four bytes long where it must be by the length of a text
// chunk naming the generator.
QByteArray pngFile(QImage img) {
    for (int pad = -1; pad < 4; ++pad) {
        if (pad >= 0) // -1: no text chunk
            img.setText("Software", "Corvane skingen" + QString(pad, u' '));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!img.save(&buffer, "PNG"))
            return {};
        if (bytes.size() % 4 == 0)
            return bytes;
    }
    return {};
}

bool save(const QImage& img, const QString& path) {
    const QByteArray bytes = path.endsWith(".bmp") ? bitmapFile(img) : pngFile(img);
    QFile f(path);
    const bool ok =
        !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool checkOnly = args.removeAll("--check") > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: skingen [--check] OUTDIR\n");
        return 2;
    }
    const QString dir = args.first();
    if (!checkOnly &&
        !(QDir().mkpath(dir) && save(renderMain(1), dir + "/main.bmp") &&
          save(renderMain(2), dir + "/main@2x.png") && save(renderStats(1), dir + "/stats.bmp") &&
          save(renderStats(2), dir + "/stats@2x.png") && save(renderIcon(32), dir + "/icon.png") &&
          save(renderIcon(32), dir + "/icon.bmp") && save(renderIcon(256), dir + "/icon-256.png")))
        return 1;
    bool ok = checkBitmapLayout(dir, "main.bmp", kMainW, kMainH, false);
    ok &= checkBitmapLayout(dir, "stats.bmp", kStatsW, kStatsH, false);
    ok &= checkBitmapLayout(dir, "icon.bmp", 32, 32, true);
    ok &= checkLengthsInResources(dir);
    ok &= checkSkin(dir, "main.bmp", kMainW, kMainH, 1, kMainRadius);
    ok &= checkSkin(dir, "main@2x.png", kMainW, kMainH, 2, kMainRadius);
    ok &= checkSkin(dir, "stats.bmp", kStatsW, kStatsH, 1, kStatsRadius);
    ok &= checkSkin(dir, "stats@2x.png", kStatsW, kStatsH, 2, kStatsRadius);
    ok &= checkIcon(dir, "icon.png", 32);
    ok &= checkIcon(dir, "icon.bmp", 32);
    ok &= checkIcon(dir, "icon-256.png", 256);
    return ok ? 0 : 1;
}
