/*
 * Keeps the number only as the text of a line edit: Value parses it on each call and SetValue
 * writes it back clamped. The buttons and the arrow keys meet in Step, which ends in SetValue, as
 * does losing the focus. Change hangs on the edit's textChanged, so typing and program changes are
 * reported alike.
 */
#include "SpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace orvimo {

namespace {

constexpr int ButtonWidth = 15;

// Without NoFocus a click would take the focus from the edit and set off the clamping in
// eventFilter. The cursor is set because a child of the edit would otherwise show its text cursor.
QToolButton* MakeSpinButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_up(MakeSpinButton(Qt::UpArrow, m_edit)),
      m_down(MakeSpinButton(Qt::DownArrow, m_edit)) {
    setFocusProxy(m_edit);
    // Only signs and digits can be typed; whether they make a number is settled on reading.
    m_edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9]*")), m_edit));
    m_edit->setTextMargins(0, 0, ButtonWidth, 0);
    // Set before textChanged is connected, so construction raises no Change.
    m_edit->setText(QStringLiteral("0"));
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, &TSpinEdit::Change);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TSpinEdit::SetBounds(int minValue, int maxValue) {
    m_minValue = minValue;
    // Reversed bounds collapse to the minimum, (10, 5) to 10..10, as std::clamp needs an ordered
    // pair. The text shown is not clamped here.
    m_maxValue = std::max(minValue, maxValue);
}

int TSpinEdit::Clamp(int value) const {
    return std::clamp(value, m_minValue, m_maxValue);
}

int TSpinEdit::Value() const {
    bool ok = false;
    const qlonglong value = m_edit->text().trimmed().toLongLong(&ok);
    // Numbers beyond int count as no number. One merely out of bounds is returned as typed: "500"
    // gives 500 even with a maximum of 100.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return m_minValue;
    }
    return static_cast<int>(value);
}

void TSpinEdit::SetValue(int value) {
    const QString text = QString::number(Clamp(value));
    // Texts are compared, not numbers, so "007" is rewritten as "7" and raises Change.
    if (text != m_edit->text()) {
        m_edit->setText(text);
    }
}

QString TSpinEdit::Text() const {
    return m_edit->text();
}

void TSpinEdit::SetMaxLength(int length) {
    m_maxLength = std::max(length, 0);
    // 32767 is QLineEdit's own default limit.
    m_edit->setMaxLength(m_maxLength > 0 ? m_maxLength : 32767);
}

void TSpinEdit::Step(int by) {
    // Widened so that a step from the largest int cannot overflow.
    const long long next = static_cast<long long>(Value()) + by;
    SetValue(static_cast<int>(std::clamp<long long>(next, m_minValue, m_maxValue)));
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusOut) {
            SetValue(Value());
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                Step(key == Qt::Key_Up ? 1 : -1);
                // Handled here, so the line edit does not see the key.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_edit->setGeometry(rect());
    const int inner = height() - 2;
    const int upHeight = inner / 2;
    m_up->setGeometry(width() - ButtonWidth - 1, 1, ButtonWidth, upHeight);
    // The lower button takes the odd pixel: an inner height of 21 splits into 10 and 11.
    m_down->setGeometry(width() - ButtonWidth - 1, 1 + upHeight, ButtonWidth, inner - upHeight);
}

} // namespace orvimo
