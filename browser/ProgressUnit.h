// The scan's progress window: a borderless window that is exactly its gauge.
#pragma once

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

} // namespace orvimo
