// The progress window and its gauge.
#include "ProgressUnit.h"

#include "Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace orvimo {

// Value changes within one percent ask for no repaint here. repaint() paints at once instead of
// waiting for the event loop, which a long scan on the same thread holds up.
TGauge::TGauge(QWidget* parent) : QProgressBar(parent) {
    setOrientation(Qt::Horizontal);
    setMinimum(0);
    setTextVisible(true);
    connect(this, &QProgressBar::valueChanged, this, [this] {
        if (PercentDone() != m_paintedPercent) {
            repaint();
        }
    });
}

namespace {

// How far the gauge is, as (done, range); a gauge that was reset (its value below the
// minimum) counts as not started.
std::pair<qint64, qint64> Progress(const QProgressBar& bar) {
    // Taken in 64 bits because the callers multiply the result by 100 or by a width: 2^30 words
    // times 100 would overflow an int.
    const qint64 range = qint64(bar.maximum()) - bar.minimum();
    const qint64 done = std::clamp<qint64>(qint64(bar.value()) - bar.minimum(), 0, range);
    return {done, range};
}

} // namespace

void TGauge::SetProgress(int position) {
    // QProgressBar ignores a value outside its range, so an unclamped position past the maximum
    // would leave the gauge where it was.
    setValue(std::clamp(position, minimum(), maximum()));
}

int TGauge::PercentDone() const {
    const auto [done, range] = Progress(*this);
    // Rounds down, so 100 appears only when the whole range is done: 998 of 999 gives 99. An empty
    // range, as with a ROM of a single word, stays at 0.
    return range <= 0 ? 0 : static_cast<int>(done * 100 / range);
}

QString TGauge::text() const {
    return QString::number(PercentDone()) + QLatin1Char('%');
}

void TGauge::paintEvent(QPaintEvent*) {
    const int percent = PercentDone();
    m_paintedPercent = percent;
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(inner, Qt::white);

    const auto [done, range] = Progress(*this);
    // With an inner width of 328 and 500 of 1000 done, 164 pixels are filled.
    const int filled = range <= 0 ? 0 : static_cast<int>(inner.width() * done / range);
    const QRect bar(inner.left(), inner.top(), filled, inner.height());
    painter.fillRect(bar, Qt::black);

    const QString label = text();
    painter.setPen(Qt::black);
    painter.drawText(inner, Qt::AlignCenter, label);
    // The label is drawn a second time in white, clipped to the filled part, so digits that
    // straddle the bar's edge stay readable on both sides.
    painter.setClipRect(bar);
    painter.setPen(Qt::white);
    painter.drawText(inner, Qt::AlignCenter, label);
}

TProgressForm::TProgressForm(MainState& state, DialogService& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_state(state), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("ProgressForm"));
    setAttribute(Qt::WA_QuitOnClose, false);
    m_gauge = new TGauge(this);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setGeometry(0, 0, 330, 33);
    m_gauge->SetHint(QStringLiteral("Scan"));
    // The window is exactly its gauge.
    setFixedSize(m_gauge->size());
    CentreOnDesktop(*this);
}

namespace {

bool IsUserInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        // The title bar's close button; the program's own closing is not spontaneous.
        return event.spontaneous();
    default:
        return false;
    }
}

} // namespace

// Installed on the application, the filter sees events before the windows they are meant for.
TUserInputBlock::TUserInputBlock() {
    QCoreApplication::instance()->installEventFilter(this);
}

TUserInputBlock::~TUserInputBlock() {
    // Covers a scope left early, such as by an exception. The filter is removed after the drop;
    // the other order would deliver the queued clicks and keys to the windows.
    if (!m_dropped) {
        DropPendingInput();
    }
    QCoreApplication::instance()->removeEventFilter(this);
}

void TUserInputBlock::ShowWindows() {
    // Painting goes on, but input stays queued rather than discarded until DropPendingInput lets
    // it through to the filter.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TUserInputBlock::DropPendingInput() {
    m_dropped = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TUserInputBlock::eventFilter(QObject* watched, QEvent* event) {
    if (IsUserInput(*event)) {
        // An event starts out accepted; ignoring it makes a refused close leave the window open,
        // while returning true keeps the event from its receiver.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvimo
