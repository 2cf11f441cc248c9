// The scan's progress window: a borderless window that is exactly its gauge.
#pragma once

#include <QObject>
#include <QProgressBar>
#include <QString>
#include <QWidget>

namespace orvimo {

struct MainState;
class DialogService;

// A horizontal bar, black on white inside a thin border, with the whole percentage done
// written in it (the part of the text over the bar in white). It is redrawn at once, without
// waiting for the event loop, whenever that percentage changes, since the scan processes no
// events while it runs.
class TGauge : public QProgressBar {
    Q_OBJECT
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
public:
    explicit TGauge(QWidget* parent = nullptr);

    // Sets the position, brought into the gauge's range first (a plain setValue outside the
    // range would be ignored).
    void SetProgress(int position);

    // (value - minimum) * 100 / (maximum - minimum), truncated; 0 for an empty range.
    int PercentDone() const;
    QString text() const override;

    const QString& Hint() const { return m_hint; }
    void SetHint(const QString& hint) { m_hint = hint; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_hint;
    int m_paintedPercent = -1;
};

// The window that shows how far the scan has got. It takes no focus, so that the window
// behind it stays the active one.
class TProgressForm : public QWidget {
    Q_OBJECT
public:
    TProgressForm(MainState& state, DialogService& dialogs, QWidget* parent = nullptr);

    TGauge* Gauge1() const { return m_gauge; }

private:
    MainState& m_state;
    DialogService& m_dialogs;
    TGauge* m_gauge = nullptr;
};

// While it lives, no window of the program takes user input: the keys, mouse buttons, wheel,
// touches and context menus meant for any window, and the window system's requests to close
// one, are dropped. It serves the scan, which must not let the user act while it runs and
// yet must let the progress window appear and repaint: ShowWindows() lets the window system
// map, expose and repaint windows, while input stays queued; DropPendingInput() takes what
// was queued meanwhile and drops it, so that nothing of it reaches a window afterwards. The
// block ends with that, also when the scan ends in an error: a key pressed while a load
// failed must not answer the error box that comes next.
class TUserInputBlock : public QObject {
    Q_OBJECT
public:
    TUserInputBlock();
    ~TUserInputBlock() override;
    TUserInputBlock(const TUserInputBlock&) = delete;
    TUserInputBlock& operator=(const TUserInputBlock&) = delete;

    void ShowWindows();
    void DropPendingInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_dropped = false;
};

} // namespace orvimo
