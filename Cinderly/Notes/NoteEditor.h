#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/MarkPreset.h"
#include "Cinderly/Domain/NewNote.h"
#include "Cinderly/Domain/Smoke.h"

#include "CinderlyMedia/PhotoFile.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtCore/qvariantmap.h>
#include <QtQml/qqmlregistration.h>

#include "TesselUI/Following.h"

namespace cinderly {

class FleetStore;

// The note editor: `NoteEditor { store: AppModel.store; smokeID: ...; noteID: ... }` adds a note to
// a smoke (no note id) or changes one. It holds the text, the quick-note preset, the moment and the
// photos while the user writes; photos are read and prepared on a worker, one after another, and
// saved with the note through the fleet store, which keeps a note written offline in the journal
// outbox and sends it later. A note whose text is longer than the limit is never cut: saving waits
// until it fits. An edit takes the note's fields once, so a sheet shown again keeps what the user
// changed.
class NoteEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY inputsChanged)
    // Empty for a new note.
    Q_PROPERTY(QString noteID READ noteID WRITE setNoteID NOTIFY inputsChanged)

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    // A preset's kind ("wrapped"), or empty for none.
    Q_PROPERTY(QString preset READ preset WRITE setPreset NOTIFY changed)
    Q_PROPERTY(bool useNow READ useNow NOTIFY changed)
    // Milliseconds since 1970; read while useNow is false.
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY changed)
    // The new photos: { id, thumbnail (JPEG bytes) }.
    Q_PROPERTY(QVariantList newPhotos READ newPhotos NOTIFY changed)
    // The edited note's photos still kept: { id, pending, pendingThumbnail }.
    Q_PROPERTY(QVariantList keptPhotos READ keptPhotos NOTIFY changed)
    Q_PROPERTY(int preparing READ preparing NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

    Q_PROPERTY(bool isEditing READ isEditing NOTIFY inputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY inputsChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)
    Q_PROPERTY(bool confirmEnabled READ confirmEnabled NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    // Empty while the text is well under the limit.
    Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
    Q_PROPERTY(int room READ room NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    // { preset, label, symbol, selected }: the chips, then the presets of the "More" menu.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(QVariantList menuPresets READ menuPresets NOTIFY changed)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(QString timeSpoken READ timeSpoken NOTIFY changed)
    Q_PROPERTY(QString momentText READ momentText NOTIFY changed)
    Q_PROPERTY(double earliestTime READ earliestTime NOTIFY changed)
    Q_PROPERTY(double latestTime READ latestTime NOTIFY changed)
    // The capture time a new photo offers as the note's moment: { text, time }, or empty.
    Q_PROPERTY(QVariantMap captureSuggestion READ captureSuggestion NOTIFY changed)

public:
    static constexpr qsizetype textLimit = 2000;
    // The counter shows from here on.
    static constexpr qsizetype counterFrom = 1981;
    static constexpr qsizetype photoLimit = 6;
    // Larger files are refused before they are read.
    static constexpr qint64 largestFile = media::PhotoFile::largestFile;

    explicit NoteEditor(QObject *parent = nullptr);
    ~NoteEditor() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &smokeID);
    const QString &noteID() const { return m_noteID; }
    void setNoteID(const QString &noteID);
    // The preset the editor opens with; a plain note opens with none.
    Q_INVOKABLE void startWithPreset(const QString &preset);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    QString preset() const;
    void setPreset(const QString &preset);
    bool useNow() const { return m_useNow; }
    double time() const { return double(millisecondsSince1970(m_time)); }
    void setTime(double milliseconds);
    QVariantList newPhotos() const;
    QVariantList keptPhotos() const;
    int preparing() const { return m_preparing; }
    const QString &problem() const { return m_problem; }
    bool saving() const { return m_saving; }

    bool isEditing() const { return !m_noteID.isEmpty(); }
    QString title() const;
    QString confirmTitle() const;
    bool confirmEnabled() const;
    bool busy() const { return m_saving || m_preparing > 0; }
    bool nothingToSave() const;
    QString placeholder() const;
    QString counterText() const;
    int room() const;
    QString progressText() const;
    QVariantList chips() const;
    QVariantList menuPresets() const;
    QStringList suggestions() const;
    QString timeText() const;
    QString timeSpoken() const;
    QString momentText() const;
    double earliestTime() const;
    double latestTime() const;
    QVariantMap captureSuggestion() const;

    // The presets as chips (the first five of the smoke's, in the editor's order, and the chosen one)
    // and in the menu (the rest).
    QList<MarkPreset> chipPresets() const;
    QList<MarkPreset> morePresets() const;
    // The moments a note of this smoke may be given, ends included.
    std::pair<Date, Date> timeBounds() const;
    // The text as it would be saved: trimmed of white space and line ends at both ends.
    QString savedText() const;
    const QList<PreparedImage> &photos() const { return m_photos; }

    Q_INVOKABLE void toggleTime();
    Q_INVOKABLE void useCaptureTime(double milliseconds);
    // A chip: chosen again, it clears the preset.
    Q_INVOKABLE void choosePreset(const QString &preset);
    // A menu item.
    Q_INVOKABLE void pickPreset(const QString &preset);
    Q_INVOKABLE void applySuggestion(const QString &suggestion);
    Q_INVOKABLE void removeNewPhoto(const QString &id);
    Q_INVOKABLE void removeSavedPhoto(const QString &id);
    // Files chosen or dropped (paths or file URLs): as many as there is room for are read and
    // prepared; a folder, a special file or one too large is refused with a sentence, and so is
    // what is no JPEG or PNG, whatever its name says.
    Q_INVOKABLE void importFiles(const QStringList &files);
    // Adds or changes the note; finished() once it went through.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void storeChanged();
    void inputsChanged();
    void changed();
    void finished();

private:
    std::optional<Smoke> smoke() const;
    std::optional<SmokeNote> note() const;
    // The smoke's presets in the editor's order, without "On the smoker" once the smoke is on.
    QList<MarkPreset> offeredPresets() const;
    void loadNoteOnce();
    Date now() const;
    void setProblem(std::optional<QString> problem);
    platform::Task<void> prepare(QStringList paths);
    platform::Task<void> send();

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_smokeID;
    QString m_noteID;
    bool m_loaded = false;

    QString m_text;
    std::optional<MarkPreset> m_preset;
    bool m_useNow = true;
    Date m_time;
    QList<PreparedImage> m_photos;
    QStringList m_removed;
    int m_preparing = 0;
    QString m_problem;
    bool m_saving = false;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
