// The progress window and its gauge.
#include "ProgressUnit.h"

#include "Application.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace orvimo {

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
    const qint64 range = qint64(bar.maximum()) - bar.minimum();
    const qint64 done = std::clamp<qint64>(qint64(bar.value()) - bar.minimum(), 0, range);
    return {done, range};
}

} // namespace

void TGauge::SetProgress(int position) {
    setValue(std::clamp(position, minimum(), maximum()));
}

int TGauge::PercentDone() const {
    const auto [done, range] = Progress(*this);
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
    const int filled = range <= 0 ? 0 : static_cast<int>(inner.width() * done / range);
    const QRect bar(inner.left(), inner.top(), filled, inner.height());
    painter.fillRect(bar, Qt::black);

    const QString label = text();
    painter.setPen(Qt::black);
    painter.drawText(inner, Qt::AlignCenter, label);
    painter.setClipRect(bar);
    painter.setPen(Qt::white);
    painter.drawText(inner, Qt::AlignCenter, label);
}

TProgressForm::TProgressForm(MainState& state, DialogService& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_state(state), m_dialogs(dialogs) {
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

} // namespace orvimo
