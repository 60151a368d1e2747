// Label: how a caption is laid out in its box, elided, shrunk or listed from its end.
#include "platform/Controls.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>

namespace platform {

namespace {

// The smaller font a wrapped caption falls back on: one step down, about four fifths.
QFont smallerFont(const QFont& font) {
    QFont smaller = font;
    smaller.setPixelSize(std::max(1, (font.pixelSize() * 4 + 2) / 5));
    return smaller;
}

struct Span {
    int start;
    int length;
};

// The lines a text breaks into at a width: at word boundaries, within a word only
// where the word alone is wider.
std::vector<Span> wrapLines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<Span> spans;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        spans.push_back({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    return spans;
}

// How many lines of a font fit a height, the last one without the leading below it.
int linesThatFit(const QFontMetrics& metrics, int height) {
    return std::max(0, (height - metrics.height()) / metrics.lineSpacing() + 1);
}

// A list's entries keep clear of its box's border, and its markers are large enough to see.
constexpr int ListInsetLeft = 4;
constexpr int ListInsetTop = 3;
constexpr int ListInsetBottom = 5;
constexpr double MarkerWidth = 11;
constexpr double MarkerHeight = 7;
constexpr double MarkerMargin = 2; // from the right and from the top or bottom of the entries

// A caption centred on one line is centred by what it shows: the blanks that pad a number
// to its columns (the minute " 7") are not drawn.
QString withoutPadding(const QString& text) {
    qsizetype first = 0, end = text.size();
    while (first < end && text[first] == u' ')
        ++first;
    while (end > first && text[end - 1] == u' ')
        --end;
    return text.mid(first, end - first);
}

} // namespace

DrawnText Label::drawnText() const {
    // An empty caption draws nothing and measures nothing, so that no font is loaded for it.
    if (caption_.empty())
        return {font(), {}};
    switch (overflow_) {
    case Overflow::Elide:
    case Overflow::ShrinkThenElide:
        return elided();
    case Overflow::ShrinkOrElide:
        return wrapped();
    case Overflow::FollowEnd:
        return listed();
    case Overflow::Clip:
        break;
    }
    const bool centredLine = (alignment_ & Qt::AlignHCenter) && !wordWrap_;
    return {font(),
            {{rect(), textFlags(), centredLine ? withoutPadding(displayText()) : displayText(),
              std::nullopt}}};
}

DrawnText Label::elided() const {
    QString text = displayText();
    text.replace(u'\n', u' ');
    QFont f = font();
    if (overflow_ == Overflow::ShrinkThenElide) {
        // The largest size, one pixel at a time, down to the smaller font, at which it fits.
        const int smallest = smallerFont(f).pixelSize();
        while (f.pixelSize() > smallest && QFontMetrics(f).horizontalAdvance(text) > width())
            f.setPixelSize(f.pixelSize() - 1);
    }
    const QFontMetrics metrics(f);
    return {f,
            {{rect(), static_cast<int>(alignment_) | Qt::TextSingleLine,
              metrics.elidedText(text, Qt::ElideRight, width()), std::nullopt}}};
}

// Word-wrapped in the label's font; where that is too tall, in a smaller one; where even
// that is too tall, the lines that fit, the last of them ending in "…".
DrawnText Label::wrapped() const {
    QString text = displayText();
    text.replace(u'\n', QChar::LineSeparator);
    const Qt::Alignment horizontal = alignment_ & Qt::AlignHorizontal_Mask;
    const QFont fonts[] = {font(), smallerFont(font())};
    for (const QFont& f : fonts) {
        const QFontMetrics metrics(f);
        std::vector<Span> spans = wrapLines(text, f, width());
        const int fit = std::max(1, linesThatFit(metrics, height()));
        const bool last = &f == &fonts[1];
        if (static_cast<int>(spans.size()) > fit && !last)
            continue;
        DrawnText drawn{f, {}};
        const int shown = std::min(static_cast<int>(spans.size()), fit);
        const int block = shown > 0 ? (shown - 1) * metrics.lineSpacing() + metrics.height() : 0;
        int y = alignment_ & Qt::AlignVCenter  ? (height() - block) / 2
                : alignment_ & Qt::AlignBottom ? height() - block
                                               : 0;
        for (int i = 0; i < shown; ++i, y += metrics.lineSpacing()) {
            const Span& s = spans[static_cast<size_t>(i)];
            QString line = i + 1 < shown ? text.mid(s.start, s.length) : text.mid(s.start);
            if (i + 1 == shown && shown < static_cast<int>(spans.size())) {
                line.replace(QChar::LineSeparator, u' ');
                line = metrics.elidedText(line, Qt::ElideRight, width());
            }
            while (!line.isEmpty() && line.back().isSpace())
                line.chop(1);
            drawn.lines.push_back({QRect(0, y, width(), metrics.height()),
                                   static_cast<int>(horizontal | Qt::AlignTop) | Qt::TextSingleLine,
                                   line, std::nullopt});
        }
        return drawn;
    }
    return {font(), {}};
}

QStringList Label::entries() const {
    QStringList list = displayText().split(u'\n');
    if (!list.isEmpty() && list.back().isEmpty())
        list.removeLast(); // the line end after the last entry
    return list;
}

int Label::visibleEntries() const {
    return std::max(1,
                    linesThatFit(QFontMetrics(font()), height() - ListInsetTop - ListInsetBottom));
}

int Label::maxScrollBack() const {
    return std::max(0, static_cast<int>(entries().size()) - visibleEntries());
}

std::pair<QString, QFont> fitEntry(const QString& entry, const QFont& font, int width,
                                   int floorPixels) {
    QFont f = font;
    const int floor = std::min(font.pixelSize(), std::max(1, floorPixels));
    auto fits = [&](const QString& text) {
        return QFontMetrics(f).horizontalAdvance(text) <= width;
    };
    while (!fits(entry) && f.pixelSize() > floor)
        f.setPixelSize(f.pixelSize() - 1);
    if (fits(entry))
        return {entry, f};
    // The minute at the end, " (53)", stays whole; the names before it give way.
    qsizetype headEnd = entry.size();
    if (entry.endsWith(u')')) {
        const qsizetype open = entry.lastIndexOf(QStringLiteral(" ("));
        if (open > 0)
            headEnd = open;
    }
    const QString minute = entry.mid(headEnd);
    QStringList names = entry.left(headEnd).split(QStringLiteral("->"));
    std::vector<qsizetype> kept;
    for (const QString& name : names)
        kept.push_back(name.size());
    const QChar ellipsis(0x2026);
    auto shortened = [&] {
        QStringList parts;
        for (size_t i = 0; i < kept.size(); ++i) {
            const QString& name = names[static_cast<qsizetype>(i)];
            parts << (kept[i] < name.size() ? name.left(kept[i]) + ellipsis : name);
        }
        return parts.join(QStringLiteral("->")) + minute;
    };
    // A character at a time from the longest name, down to its first letter after the
    // initial ("O_A…").
    for (QString text = shortened(); !fits(text); text = shortened()) {
        size_t longest = 0;
        for (size_t i = 1; i < kept.size(); ++i)
            if (kept[i] > kept[longest])
                longest = i;
        const QString& name = names[static_cast<qsizetype>(longest)];
        const qsizetype least = std::min<qsizetype>(name.size(), name.indexOf(u'_') + 2);
        if (kept[longest] <= std::max<qsizetype>(1, least)) {
            // Nothing more to take from the names: the entry ends in "…" at the box's edge.
            return {QFontMetrics(f).elidedText(text, Qt::ElideRight, width), f};
        }
        --kept[longest];
    }
    return {shortened(), f};
}

// The newest entries that fit, or earlier ones as far as the list is scrolled back.
DrawnText Label::listed() const {
    const QStringList list = entries();
    const QFontMetrics metrics(font());
    const int visible = visibleEntries();
    const int back = std::clamp(scrollBack_, 0, maxScrollBack());
    const int first = std::max(0, static_cast<int>(list.size()) - visible - back);
    const int end = std::min(static_cast<int>(list.size()), first + visible);
    DrawnText drawn{font(), {}};
    drawn.earlierAbove = first > 0;
    drawn.laterBelow = end < list.size();
    const int horizontal = static_cast<int>(alignment_ & Qt::AlignHorizontal_Mask);
    // An entry keeps clear of the markers at the right edge, where they are drawn.
    const int room =
        width() - ListInsetLeft -
        (drawn.earlierAbove || drawn.laterBelow ? static_cast<int>(MarkerWidth + MarkerMargin) + 1
                                                : 0);
    for (int i = first, y = ListInsetTop; i < end; ++i, y += metrics.lineSpacing()) {
        DrawnLine line{QRect(ListInsetLeft, y, width() - ListInsetLeft, metrics.height()),
                       horizontal | Qt::AlignVCenter | Qt::TextSingleLine, QString(), std::nullopt};
        auto [text, f] = fitEntry(list[i], font(), room);
        if (f != font())
            line.font = f;
        line.text = std::move(text);
        drawn.lines.push_back(std::move(line));
    }
    return drawn;
}

// Triangles at the right edge, within the entries' inset: pointing up when earlier entries
// are above, down when later ones are below.
void Label::drawMarkers(QPainter& painter, const DrawnText& drawn) const {
    if (!drawn.earlierAbove && !drawn.laterBelow)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    const double right = width() - MarkerMargin;
    auto triangle = [&](double tipY, double baseY) {
        QPainterPath path;
        path.moveTo(right - MarkerWidth / 2, tipY);
        path.lineTo(right - MarkerWidth, baseY);
        path.lineTo(right, baseY);
        path.closeSubpath();
        painter.drawPath(path);
    };
    const double top = ListInsetTop, bottom = height() - ListInsetBottom;
    if (drawn.earlierAbove)
        triangle(top, top + MarkerHeight);
    if (drawn.laterBelow)
        triangle(bottom, bottom - MarkerHeight);
}

} // namespace platform
