// Two hints drawn over the main window: the speed after a move, and how to begin.
#include "ui/Hints.h"

#include "frontend/Clock.h"
#include "match/Match.h"
#include "platform/Application.h"
#include "platform/Text.h"
#include "ui/Colours.h"
#include "ui/Unit1.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {
int64_t clockNow() {
    return platform::app().clock().now();
}
} // namespace

SpeedFeedback::SpeedFeedback(TForm1& form) : QWidget(&form) {
    setObjectName("SpeedFeedback");
    setAccessibleName("Speed");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // In the gap under the slider, within the button strip.
    const QRect under = form.TrackBar1->geometry();
    strip_ = QRect(under.x() - 2, under.bottom() + 2, under.width() + 4, 18);
    setGeometry(strip_);
    setFont(platform::makeFont({"Verdana", 10, true}));
    hide();
    expiry_.setSingleShot(true);
    expiry_.setTimerType(Qt::PreciseTimer);
    connect(&expiry_, &QTimer::timeout, this, &SpeedFeedback::dismiss);
    // Connected after the slider's own change handler, whose hint names the new speed.
    platform::TrackBar* slider = form.TrackBar1;
    connect(slider, &QSlider::valueChanged, this,
            [this, slider] { showName(platform::fromWindows1252(slider->hint())); });
}

void SpeedFeedback::showName(const QString& name) {
    name_ = name;
    // A speed fits the strip; a longer note ("The last report of its folder") reaches out to
    // the right over the window as far as it needs, within the window.
    constexpr int Padding = 12;
    const int wide = QFontMetrics(font()).horizontalAdvance(name_) + Padding;
    const int room = parentWidget() ? parentWidget()->width() - strip_.x() : wide;
    resize(std::min(room, std::max(strip_.width(), wide)), strip_.height());
    until_ = clockNow() + ShowMs;
    setAccessibleDescription(name_);
    if (!platform::app().clock().isVirtual())
        expiry_.start(static_cast<int>(ShowMs));
    show();
    raise();
    update();
}

void SpeedFeedback::dismiss() {
    expiry_.stop();
    until_ = 0;
    hide();
}

bool SpeedFeedback::showing() const {
    return isVisible() && clockNow() < until_;
}

void SpeedFeedback::paintEvent(QPaintEvent*) {
    if (clockNow() >= until_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 180));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.setPen(clSilver.lighter(125));
    painter.drawText(rect(), Qt::AlignCenter, name_);
}

const char* const StartHint::Text = "Open a report (Ctrl+O) to begin";

StartHint::StartHint(TForm1& form) : QWidget(&form) {
    setObjectName("StartHint");
    setAccessibleName(Text);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(form.Label4->geometry());
    // In the face of the window's buttons, which the first frame draws anyway: no face of its
    // own to load at start-up.
    setFont(platform::makeFont({"Verdana", 13}));
    connect(&form, &TForm1::matchEvent, this, [this, &form] { follow(form.match()); });
    connect(&form, &TForm1::matchAttached, this, [this, &form] { follow(form.match()); });
}

void StartHint::follow(const match::Match& match) {
    setVisible(match.board().commentary.empty() && match.board().minute.empty());
}

// Fainter than the commentary's silver, yet at 4.5:1 or more against every pixel of the
// commentary box behind it.
const QColor StartHint::TextColour(138, 138, 138);

void StartHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(TextColour);
    painter.drawText(rect(), Qt::AlignCenter, Text);
}
