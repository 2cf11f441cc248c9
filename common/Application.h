// The application object: the program's one default error handler, its title and the
// placement rule shared by its dialogs.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace orvimo {

class DialogService;

// The title that message boxes carry: the program file's name up to its first '.', every
// character after the first in lower case ("ORVIMO2.EXE" gives "Orvimo2").
QString DefaultApplicationTitle(const QString& programFileName);

// The text of the error box for an error's message: the message with a full stop added,
// unless it already ends in one (or in another character that sorts at or below '.', such as
// '!' or ')'), which is how the default handler has always written them.
QString ErrorBoxText(const QString& message);

// Places a top-level window so that its client area is centred on the primary screen.
void CentreOnDesktop(QWidget& window);

// The program's one default handler for errors: a command (an event handler) that throws
// ends there, the error's text is shown in the error box, and the program goes on with the
// next event. Nothing else in the program catches.
//
// Handlers bound to controls are connected through Command(), which hands the error over
// before it reaches Qt's own code: Qt's libraries are built without unwinding support, so an
// exception passing through them skips their clean-up (each failing click would leak the
// event copies and guards of the frames it crossed). notify() catches what is thrown by the
// event functions that a window overrides itself, as a last resort.
class OrvimoApplication : public QApplication {
    Q_OBJECT
public:
    OrvimoApplication(int& argc, char** argv);

    // The title of message boxes, from the program file's name.
    const QString& Title() const { return m_title; }

    // The service that shows the error box; none until the program block gives it.
    void SetDialogService(DialogService* dialogs) { m_dialogs = dialogs; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error box for an error's message (ErrorBoxText of it).
    void ReportError(const QString& message);

private:
    QString m_title;
    DialogService* m_dialogs = nullptr;
    bool m_showingError = false;
};

// Called inside a catch block: gives the error being handled to the application's default
// handler, or throws it on when the application is not an OrvimoApplication.
void HandleCommandError(const std::exception& error);

// Runs one command so that an error it throws ends it and is shown in the error box.
template <class Function> void RunCommand(Function&& command) {
    try {
        std::forward<Function>(command)();
    } catch (const std::exception& error) {
        HandleCommandError(error);
    }
}

// A slot for connect() that runs a window's handler as a command:
// connect(button, &QPushButton::clicked, form, Command(form, &TForm::ButtonClick)).
template <class Object> auto Command(Object* object, void (Object::*handler)()) {
    return [object, handler] { RunCommand([object, handler] { (object->*handler)(); }); };
}

} // namespace orvimo
