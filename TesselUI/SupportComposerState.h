#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>

namespace tessel {

class SupportModel;

// What the composer shows of the support model's draft in each of its phases (editing, copying
// files, sending, an earlier send pending, a ticket created with files unsent), and what closing
// it does: its titles, which controls take input, the notes and progress line, whether "Cancel"
// asks to keep the draft and whether the sheet may be closed other than by its buttons.
class SupportComposerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tessel::SupportModel *support READ support WRITE setSupport NOTIFY supportChanged)
    Q_PROPERTY(bool isNew READ isNew WRITE setIsNew NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(QString messageName READ messageName NOTIFY changed)
    Q_PROPERTY(QString subject READ subject NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(bool isSending READ isSending NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    // Subject and message take input.
    Q_PROPERTY(bool textEnabled READ textEnabled NOTIFY changed)
    // "Attach Files" and "Include Diagnostic Logs" take input.
    Q_PROPERTY(bool attachEnabled READ attachEnabled NOTIFY changed)
    // The upload's progress, else "Copying files…" while files copy, else empty.
    Q_PROPERTY(QString progress READ progress NOTIFY changed)
    // "Sending your earlier message first." or "Ticket created. Retry to finish sending
    // attachments.", else empty.
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool cancelAsksToKeep READ cancelAsksToKeep NOTIFY changed)
    Q_PROPERTY(bool mayDismiss READ mayDismiss NOTIFY changed)

public:
    explicit SupportComposerState(QObject *parent = nullptr);

    SupportModel *support() const { return m_support.data(); }
    void setSupport(SupportModel *support);
    bool isNew() const { return m_isNew; }
    void setIsNew(bool isNew);

    QString title() const;
    QString primaryTitle() const;
    QString prompt() const;
    QString messageName() const;
    QString subject() const;
    QString body() const;
    bool isSending() const;
    bool canSend() const;
    bool textEnabled() const;
    bool attachEnabled() const;
    QString progress() const;
    QString note() const;
    QString error() const;
    bool cancelAsksToKeep() const;
    bool mayDismiss() const;

Q_SIGNALS:
    void supportChanged();
    void changed();

private:
    bool replyReopens() const;

    QPointer<SupportModel> m_support;
    bool m_isNew = true;
    QMetaObject::Connection m_connections[7];
};

} // namespace tessel
