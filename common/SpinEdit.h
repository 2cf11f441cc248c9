// A whole-number field with up and down buttons whose text may leave its bounds while typed.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace orvimo {

// Unlike a QSpinBox, typing is not held to the bounds: the text may stand for any number, or
// for none, until the field loses the focus, when the value is brought into its bounds. A
// value set by the program is clamped at once. Change is raised whenever the text changes,
// whoever changes it; a value equal to the one shown changes no text and raises nothing.
class TSpinEdit : public QWidget {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return m_minValue; }
    int MaxValue() const { return m_maxValue; }
    void SetBounds(int minValue, int maxValue);

    // The text read as a decimal number; a text that is no number counts as MinValue.
    int Value() const;
    void SetValue(int value);
    int Clamp(int value) const;

    QString Text() const;
    // At most this many characters can be typed; 0 for no limit.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length);

    QLineEdit* Edit() const { return m_edit; }
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(int by);

    QLineEdit* m_edit;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_minValue = 0;
    int m_maxValue = 100;
    int m_maxLength = 0;
};

} // namespace orvimo
