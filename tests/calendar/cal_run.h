#pragma once
// The built morvane-cal run for its exit code and outputs.
#include <QProcess>
#include <QStringList>

struct CalRun {
    int exitCode = -1;
    QByteArray out, err;
};

// morvane-cal with args, with no locale variables or COLUMNS from outside, and with the given
// NAME=VALUE variables; an exit code of -1 when it does not end normally within two minutes.
inline CalRun RunCal(const QStringList& args, const QStringList& env = {}) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG", "COLUMNS"})
        e.remove(QString::fromLatin1(name));
    for (const QString& kv : env)
        e.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(MORVANE_CAL_PROGRAM), args);
    CalRun r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}
