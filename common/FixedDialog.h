// The frame of the program's small dialogs (filter settings, palette at a ROM offset,
// insertion): a fixed size, centred on the desktop each time it opens, modeless, never keeping
// the program running, with one FormClose for every way of closing.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>

class QPushButton;

namespace orvimo {

class TFixedDialog : public QDialog {
    Q_OBJECT
public:
    // `frame` gives the title bar's kind and buttons; the size is the client area's.
    TFixedDialog(const char* objectName, const QString& caption, QSize clientSize,
                 Qt::WindowFlags frame, QWidget* parent = nullptr);

    void SetClientSize(QSize size);

    // The one default button: Enter anywhere but on another button presses it. Another
    // button presses itself on Enter while it has the focus, and is the default only as long
    // as it has the focus; the default comes back to this one when the focus moves on.
    void SetDefaultButton(QPushButton* button);
    // The button that Escape presses, running its click handler. Without one, Escape closes
    // the dialog without pressing anything.
    void SetCancelButton(QPushButton* button);

protected:
    // Runs whenever the dialog is closed by the program or the user: a button, Escape, Enter,
    // the title bar's close button. The dialog is hidden, not destroyed.
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QPushButton> m_cancelButton;
};

} // namespace orvimo
