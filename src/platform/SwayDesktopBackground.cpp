/*
 * Sets the sway wallpaper by running swaymsg through the CommandRunner. Both entry points clear
 * the previous failure, ask sway for its active outputs through Outputs, pair each output with a
 * picture file and hand the pairs to Show. Show checks every file and output name, makes one fresh
 * copy per distinct file and runs `output NAME bg COPY center #RRGGBB` for each pair. When sway
 * refuses, every new copy is removed; on success each file and its new copy go to
 * RemoveWallpaperCopies. Every failure goes through Fail, which keeps the reason FailureReason
 * reports and returns false.
 */
#include "SwayDesktopBackground.h"

#include "WallpaperCopies.h"
#include "WallpaperFileCheck.h"

#include <QCoreApplication>
#include <QFile>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>

namespace platform {
namespace {

const QString kSwaymsg = QStringLiteral("swaymsg");
// Far more than sway's answer for any number of outputs; a larger one is not believed.
constexpr int kMaxOutputsAnswer = 4 * 1024 * 1024;
// The longest file path or output name, in characters, that is passed on to sway.
constexpr int kMaxArgument = 4096;

// What sway said when a command failed, bounded.
QString SwayError(const CommandOutcome& outcome) {
    // Only the first 64 KiB are parsed as sway's array of replies; the first non-empty "error" is
    // returned, cut to 300 characters. When there is none, or the output is not such an array, the
    // first 300 bytes of standard error are used, trimmed.
    const QJsonDocument answer = QJsonDocument::fromJson(outcome.standardOutput.left(65536));
    for (const QJsonValue& reply : answer.array()) {
        const QString error = reply.toObject().value(QStringLiteral("error")).toString();
        if (!error.isEmpty()) return error.left(300);
    }
    return QString::fromLocal8Bit(outcome.standardError.left(300)).trimmed();
}

} // namespace

std::optional<std::vector<SwayOutput>> SwayOutputs(const QByteArray& json) {
    // An answer above 4 MiB is refused before it is parsed.
    if (json.size() > kMaxOutputsAnswer) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    std::vector<SwayOutput> outputs;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject output = value.toObject();
        const QString name = output.value(QStringLiteral("name")).toString();
        // Outputs without a name are skipped; a missing or non-boolean "active" counts as active,
        // so only an explicit false skips an output.
        if (name.isEmpty() || !output.value(QStringLiteral("active")).toBool(true)) continue;
        const QJsonObject rect = output.value(QStringLiteral("rect")).toObject();
        // Each coordinate is multiplied by the scale, 1 when missing, and rounded: x 1280 and
        // width 1280 at scale 1.5 become 1920 and 1920.
        const double scale = output.value(QStringLiteral("scale")).toDouble(1.0);
        auto at = [&](const char* key) {
            return qRound(rect.value(QLatin1String(key)).toDouble() * scale);
        };
        outputs.push_back({name, QRect(at("x"), at("y"), at("width"), at("height"))});
    }
    return outputs;
}

bool IsPlainSwayArgument(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxArgument) return false;
    // Single inner blanks pass ("My Pictures"), but leading, trailing or doubled ones do not ("a
    // b").
    if (text.startsWith(' ') || text.endsWith(' ') || text.contains(QLatin1String("  ")))
        return false;
    static const QString kPlain = QStringLiteral("/._-+@%=: ");
    for (const QChar c : text)
        if (!c.isLetterOrNumber() && !kPlain.contains(c)) return false;
    return true;
}

QString HexColour(QRgb colour) {
    // Two hex digits per channel, alpha ignored: red 255, green 128, blue 0 give "#FF8000".
    return QStringLiteral("#%1%2%3")
        .arg(qRed(colour), 2, 16, QChar('0'))
        .arg(qGreen(colour), 2, 16, QChar('0'))
        .arg(qBlue(colour), 2, 16, QChar('0'))
        .toUpper();
}

QStringList SwaymsgBackgroundArguments(const QString& output, const QString& file, QRgb colour) {
    // Each part is a separate argument to the runner, in the order sway's output command takes
    // them.
    return {QStringLiteral("output"), output,           QStringLiteral("bg"), file,
            QStringLiteral("center"), HexColour(colour)};
}

SwayDesktopBackground::SwayDesktopBackground(std::shared_ptr<CommandRunner> runner,
                                             QRgb desktopColour)
    : runner_(std::move(runner)), colour_(desktopColour) {}

bool SwayDesktopBackground::Fail(const QString& reason) {
    failure_ = reason;
    return false;
}

std::optional<std::vector<SwayOutput>> SwayDesktopBackground::Outputs() {
    const CommandOutcome listed = runner_->Run(
        kSwaymsg, {QStringLiteral("-t"), QStringLiteral("get_outputs"), QStringLiteral("-r")});
    if (!listed.Succeeded()) {
        Fail(QCoreApplication::translate(
            "SwayDesktopBackground",
            "swaymsg could not ask sway for its outputs (is swaymsg installed, "
            "and SWAYSOCK the socket of the running sway?)"));
        return std::nullopt;
    }
    std::optional<std::vector<SwayOutput>> names = SwayOutputs(listed.standardOutput);
    // An empty list of outputs fails too, with its own reason.
    if (!names)
        Fail(QCoreApplication::translate("SwayDesktopBackground",
                                         "sway's list of outputs could not be read"));
    else if (names->empty())
        Fail(QCoreApplication::translate("SwayDesktopBackground", "sway has no active output"));
    if (!names || names->empty()) return std::nullopt;
    return names;
}

bool SwayDesktopBackground::Show(const std::vector<OutputFile>& shown) {
    // Every pair is checked before any copy is made or any command run, so a bad entry leaves sway
    // as it was.
    for (const auto& [output, file] : shown) {
        if (const QString problem = WallpaperFileProblem(file); !problem.isEmpty())
            return Fail(problem);
        if (!IsPlainSwayArgument(file))
            return Fail(QCoreApplication::translate(
                            "SwayDesktopBackground",
                            "sway cannot be given the wallpaper file %1 safely: its "
                            "path holds characters sway's commands interpret; choose "
                            "a folder without them")
                            .arg(file));
        if (!IsPlainSwayArgument(output))
            return Fail(
                QCoreApplication::translate("SwayDesktopBackground",
                                            "sway's output name %1 cannot be passed on safely")
                    .arg(output.left(100)));
    }
    // sway keeps what it shows when given a file name it already has: each change gets fresh
    // copies, and the newest are kept, since sway reads them again when outputs change.
    std::map<QString, QString> copies; // file -> its fresh copy
    // Removes only the copies made during this call.
    auto dropCopies = [&] {
        for (const auto& [file, copy] : copies)
            QFile::remove(copy);
    };
    for (const auto& [output, file] : shown) {
        // A file shown on several outputs is copied once, and all of them get that copy.
        if (copies.count(file)) continue;
        const std::optional<QString> copy = MakeFreshWallpaperCopy(file);
        if (!copy) {
            dropCopies();
            return Fail(QCoreApplication::translate("SwayDesktopBackground",
                                                    "a copy of %1 could not be written")
                            .arg(file));
        }
        copies[file] = *copy;
    }
    for (const auto& [output, file] : shown) {
        const CommandOutcome set =
            runner_->Run(kSwaymsg, SwaymsgBackgroundArguments(output, copies[file], colour_));
        if (!set.Succeeded()) {
            // Stops at the first refused output, removing every copy made in this call and
            // reporting sway's own error text when it gave one.
            dropCopies();
            const QString said = SwayError(set);
            return Fail(QCoreApplication::translate("SwayDesktopBackground",
                                                    "sway refused the wallpaper of output %1%2")
                            .arg(output, said.isEmpty() ? QString() : QStringLiteral(": ") + said));
        }
    }
    // Reached only when sway took the picture for every output.
    for (const auto& [file, copy] : copies)
        RemoveWallpaperCopies(file, copy);
    return true;
}

// The picture argument is not used; the file is checked before asking sway, so a bad file fails
// without running swaymsg.
bool SwayDesktopBackground::SetCentredPicture(const QString& bmpPath, const QImage&) {
    failure_.clear();
    if (const QString problem = WallpaperFileProblem(bmpPath); !problem.isEmpty())
        return Fail(problem);
    const std::optional<std::vector<SwayOutput>> outputs = Outputs();
    if (!outputs) return false;
    std::vector<OutputFile> shown;
    for (const SwayOutput& output : *outputs)
        shown.emplace_back(output.name, bmpPath);
    return Show(shown);
}

bool SwayDesktopBackground::SetMonitorPictures(const std::vector<MonitorPicture>& monitors,
                                               const QString&, const QImage&,
                                               const std::function<bool()>& filesWritten) {
    failure_.clear();
    // The monitors' files are written first, before sway is asked; a false result fails at once.
    const bool written = filesWritten();
    if (!written)
        return Fail(QCoreApplication::translate("SwayDesktopBackground",
                                                "the monitors' wallpaper files were not written"));
    const std::optional<std::vector<SwayOutput>> outputs = Outputs();
    if (!outputs) return false;
    std::vector<OutputFile> shown;
    for (const MonitorPicture& m : monitors) {
        // A match by name is preferred; the area is used only when no output has the monitor's
        // name, as with an Xwayland monitor at 0,0 1920x1080 matched to the output at that same
        // rectangle.
        const auto byName =
            std::find_if(outputs->begin(), outputs->end(),
                         [&](const SwayOutput& o) { return o.name == m.monitor.name; });
        const auto byArea =
            std::find_if(outputs->begin(), outputs->end(),
                         [&](const SwayOutput& o) { return o.area == m.monitor.area; });
        const auto found = byName != outputs->end() ? byName : byArea;
        // One unmatched monitor fails the whole call, naming sway's outputs, and nothing is shown.
        if (found == outputs->end()) {
            QStringList names;
            for (const SwayOutput& o : *outputs)
                names << o.name;
            return Fail(
                QCoreApplication::translate("SwayDesktopBackground",
                                            "the monitor %1 is not one of sway's outputs (%2)")
                    .arg(m.monitor.name.isEmpty() ? QCoreApplication::translate(
                                                        "SwayDesktopBackground", "without a name")
                                                  : m.monitor.name,
                         names.join(QStringLiteral(", "))));
        }
        // The spanning picture is not used; each monitor shows its own file.
        shown.emplace_back(found->name, m.bmpPath);
    }
    return Show(shown);
}

} // namespace platform
