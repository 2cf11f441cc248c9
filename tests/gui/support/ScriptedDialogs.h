// A dialog service for window tests: answers come from queues that the test fills, and every
// request is recorded so that the test can check what was asked. A question with no answer
// queued fails the running test, naming the dialog, and is answered with cancel or No.
#pragma once

#include "DialogService.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <optional>

namespace orvimo::test {

enum class DialogKind { OpenFile, SaveFile, OpenPicture, Message, Error, Confirm, ChooseColor };

const char* KindName(DialogKind kind);

// One request as the window made it; fields that the kind does not use stay empty.
struct DialogRequest {
    DialogKind Kind = DialogKind::Message;
    QWidget* Parent = nullptr;
    QString Name; // the file dialog's name
    QList<FileFilter> Filters;
    QString DefaultExtension;
    QString InitialPath;
    QString Title; // of a confirmation
    QString Text;  // of a message, error or confirmation
    uint32_t InitialColor = 0;
};

class ScriptedDialogs : public DialogService {
public:
    // The answers, taken in order: file dialogs of the three kinds share one queue.
    void AnswerFile(std::optional<QString> path) { m_files.push_back(std::move(path)); }
    void AnswerCancel() { m_files.push_back(std::nullopt); }
    void AnswerConfirm(bool yes) { m_confirms.push_back(yes); }
    void AnswerColor(std::optional<uint32_t> colour) { m_colours.push_back(colour); }

    const QList<DialogRequest>& Requests() const { return m_requests; }
    // The requests of one kind, in order.
    QList<DialogRequest> Requests(DialogKind kind) const;
    // The texts of the error boxes, or of the plain messages, shown so far.
    QStringList Errors() const;
    QStringList Messages() const;
    // Answers queued and not asked for.
    qsizetype PendingAnswers() const;
    void Clear();

    std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> SaveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> OpenPicture(QWidget* parent, const FileRequest& request) override;
    void Message(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<uint32_t> ChooseColor(QWidget* parent, uint32_t initial) override;

private:
    std::optional<QString> NextFile(DialogKind kind, QWidget* parent, const FileRequest& request);
    void Unexpected(const DialogRequest& request);

    QList<DialogRequest> m_requests;
    std::deque<std::optional<QString>> m_files;
    std::deque<bool> m_confirms;
    std::deque<std::optional<uint32_t>> m_colours;
};

} // namespace orvimo::test
