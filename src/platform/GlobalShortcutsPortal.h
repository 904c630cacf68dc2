#pragma once
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QDBusMessage;

namespace platform {

// The show key through the desktop portal's GlobalShortcuts interface on the session bus: a
// session is created, and the shortcut "show" (preferred trigger CTRL+ALT+F) is listed or bound
// in it. Calls are asynchronous; stateChanged tells each step's outcome, and activated is
// emitted each time the desktop reports the shortcut pressed while the session lives.
class GlobalShortcutsPortal : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,     // nothing asked yet
        Starting, // creating the session and listing its shortcuts
        Unbound,  // the session holds no "show" shortcut yet
        Binding,  // the desktop was asked to bind it (it may ask the user)
        Bound,    // "show" is bound: activated comes when it is pressed
        Failed,   // the portal refused or is missing: Problem() says why
    };

    static const char* const kService;
    static const char* const kObjectPath;
    static const char* const kInterface;
    static const char* const kShortcutId;

    explicit GlobalShortcutsPortal(QObject* parent = nullptr);
    ~GlobalShortcutsPortal() override;

    // Creates the session and lists its shortcuts.
    void Start();
    // Binds "show"; starts the session first when there is none.
    void Bind();

    State CurrentState() const { return state_; }
    QString Problem() const { return problem_; }
    // The desktop's description of the trigger in force ("Ctrl+Alt+F"), when it gave one.
    QString Trigger() const { return trigger_; }

signals:
    void stateChanged();
    void activated();

private slots:
    void onResponse(uint response, const QVariantMap& results, const QDBusMessage& message);
    void onActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                     const QVariantMap& options);

private:
    enum class Step { None, CreateSession, ListShortcuts, BindShortcuts };
    void Request(Step step, const QString& method, QVariantList arguments, QVariantMap options);
    void StopWaiting();
    void Fail(const QString& problem);
    void SetState(State state);
    void TakeShortcuts(const QVariant& shortcuts);

    State state_ = State::Idle;
    QString problem_;
    QString trigger_;
    QString session_;
    Step step_ = Step::None;
    QString requestPath_;
    bool bindAfterStart_ = false;
    int tokens_ = 0;
};

} // namespace platform
