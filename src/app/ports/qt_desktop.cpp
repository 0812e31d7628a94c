/*
 * Settles the XDG folders and the desktop list once, at construction, from the given setup or else
 * the environment; the getters answer from that stored copy, so a later change of the environment
 * does not reach them. Writing a file and running a helper report failure as an error code with a
 * sentence fit to show the user. Reading a file and looking up a program give just false or an
 * empty string, without a reason.
 */
#include "app/ports/qt_desktop.h"

#include "app/ports/app_resources.h"
#include "app/ports/qt_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

namespace {

// Our files are a few hundred bytes; anything far larger is not ours to compare.
constexpr qint64 maxReadSize = 1 << 20;

// The fallback is relative to the home folder. An unset, empty or relative variable leads to it
// alike: XDG_DATA_HOME set to "data" still gives .local/share under home.
QString XdgFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    // The rules ignore a relative value.
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + u'/' + fallback);
}

// A list of folders such as XDG_DATA_DIRS: its absolute entries, else the default ones.
QStringList XdgFolders(const char* variable, const QString& fallback) {
    // Bad entries are dropped one by one, and the defaults step in when nothing is left:
    // "/opt/share:share" gives /opt/share alone, while "share" by itself gives the whole default
    // list. The order is kept, as earlier folders take precedence under the XDG rules.
    QStringList folders;
    for (const QString& entry : qEnvironmentVariable(variable).split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(entry)) folders << QDir::cleanPath(entry);
    if (folders.isEmpty())
        for (const QString& entry : fallback.split(u':')) folders << entry;
    return folders;
}

std::vector<std::string> ToUtf8List(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(list.size()));
    for (const QString& entry : list) out.push_back(ToUtf8(entry));
    return out;
}

DesktopStatus Failure(Error error, const QString& text) {
    return DesktopStatus{error, ToUtf8(text)};
}

} // namespace

QtDesktop::QtDesktop() : QtDesktop(Setup{}) {}

QtDesktop::QtDesktop(Setup given) : setup(std::move(given)) {
    LoadAppResources();
    if (setup.dataHome.isEmpty())
        setup.dataHome = XdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
    if (setup.configHome.isEmpty())
        setup.configHome = XdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
    // The lists are optionals so that an empty list can be told from one not given: a caller who
    // passes an empty list gets no folders, not the environment's. For the two strings above,
    // empty means not given.
    if (!setup.dataDirs)
        setup.dataDirs = XdgFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    if (!setup.configDirs)
        setup.configDirs = XdgFolders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    if (!setup.currentDesktops)
        setup.currentDesktops =
            qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
}

DesktopStatus QtDesktop::ProgramPath(std::string& path) {
    const QString program =
        setup.programPath.isEmpty() ? QCoreApplication::applicationFilePath() : setup.programPath;
    if (program.isEmpty())
        return Failure(ENOENT, QStringLiteral("The program's own file could not be found."));
    path = ToUtf8(program);
    return {};
}

// Any one of the three signs is enough. The variables count when they are set at all, even to an
// empty value.
bool QtDesktop::Sandboxed() {
    return qEnvironmentVariableIsSet("FLATPAK_ID") ||
           QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP");
}

std::string QtDesktop::DataHome() {
    return ToUtf8(setup.dataHome);
}

std::string QtDesktop::ConfigHome() {
    return ToUtf8(setup.configHome);
}

// The constructor has filled all three optional lists, so this getter and the two below can
// dereference them without a check.
std::vector<std::string> QtDesktop::DataDirs() {
    return ToUtf8List(*setup.dataDirs);
}

std::vector<std::string> QtDesktop::ConfigDirs() {
    return ToUtf8List(*setup.configDirs);
}

std::vector<std::string> QtDesktop::CurrentDesktops() {
    return ToUtf8List(*setup.currentDesktops);
}

// Gives the canonical path of the file a command would run, or an empty string. With symbolic
// links resolved, two commands that reach the same file give the same string and can be compared.
std::string QtDesktop::ExecutableFile(const std::string& command) {
    QString path = FromUtf8(command);
    if (path.isEmpty()) return {};
    // A bare name is looked up on the PATH. One with a slash must be absolute, since "bin/tool"
    // would depend on the current folder.
    if (!path.contains(u'/'))
        path = QStandardPaths::findExecutable(path);
    else if (!QDir::isAbsolutePath(path))
        return {};
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable()) return {};
    return ToUtf8(info.canonicalFilePath());
}

bool QtDesktop::ReadFile(const std::string& path, std::string& bytes) {
    QFile file(FromUtf8(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxReadSize) return false;
    // One byte more than the limit is asked for, so a file that grew after the size check, or
    // whose reported size is too small, is still noticed. The caller's string is left as it was on
    // every failure.
    const QByteArray data = file.read(maxReadSize + 1);
    if (data.size() > maxReadSize || file.error() != QFileDevice::NoError) return false;
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    return true;
}

// Makes the missing parent folders first, then writes to QSaveFile's temporary file. The target
// keeps its old contents until commit puts the new file in its place.
DesktopStatus QtDesktop::WriteFile(const std::string& path, const std::string& bytes) {
    const QString name = FromUtf8(path);
    const QString folder = QFileInfo(name).absolutePath();
    if (!QDir().mkpath(folder))
        return Failure(EACCES, QStringLiteral("The folder %1 could not be made.")
                                   .arg(QDir::toNativeSeparators(folder)));
    // Unbuffered, so a failed write is seen and nothing half-written is committed.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure(EACCES, QStringLiteral("%1 could not be written: %2")
                                   .arg(QDir::toNativeSeparators(name), file.errorString()));
    const qint64 size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        // The reason is copied first, because cancelWriting replaces the file's error text with
        // its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failure(EIO, QStringLiteral("%1 could not be written: %2")
                                .arg(QDir::toNativeSeparators(name), reason));
    }
    if (!file.commit())
        return Failure(EIO, QStringLiteral("%1 could not be written: %2")
                                .arg(QDir::toNativeSeparators(name), file.errorString()));
    return {};
}

// Runs the program and waits for it, blocking the caller. Success means that it started, ended
// normally within the time limit and returned status 0.
DesktopStatus QtDesktop::RunHelper(const std::string& program,
                                   const std::vector<std::string>& arguments) {
    const QString name = FromUtf8(program);
    QStringList list;
    for (const std::string& argument : arguments) list << FromUtf8(argument);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), setup.dataHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), setup.configHome);
    process.setProcessEnvironment(environment);
    // Error output is merged in so that readAll below finds it too. The null device as input gives
    // a helper that asks a question an end of file instead of a wait.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // A program named in the setup's helpers runs in place of the one asked for; the messages keep
    // the name the caller used.
    process.start(setup.helpers.value(name, name), list);
    if (!process.waitForStarted(setup.helperTimeoutMs))
        return Failure(ENOENT, QStringLiteral("The program \"%1\" could not be started: %2")
                                   .arg(name, process.errorString()));
    // The limit applies to starting and to finishing separately, so a call can take up to about
    // twice helperTimeoutMs. After a kill the short extra wait lets the process end before the
    // QProcess object goes.
    if (!process.waitForFinished(setup.helperTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return Failure(ETIMEDOUT, QStringLiteral("The program \"%1\" did not finish in %2 seconds.")
                                      .arg(name)
                                      .arg(setup.helperTimeoutMs / 1000.0));
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return Failure(EIO, QStringLiteral("The program \"%1\" ended abnormally.").arg(name));
    if (process.exitCode() != 0) {
        // What the helper printed is added to the message, cut to 400 characters so that a
        // talkative one does not flood it.
        QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        if (output.size() > 400) output = output.left(400) + QStringLiteral("...");
        QString text = QStringLiteral("The program \"%1\" ended with status %2.")
                           .arg(name)
                           .arg(process.exitCode());
        if (!output.isEmpty()) text += u'\n' + output;
        return Failure(EIO, text);
    }
    return {};
}

// An empty string means that the icon resource could not be opened.
std::string QtDesktop::IconSvg() {
    QFile icon(QStringLiteral(":/icons/typloom.svg"));
    if (!icon.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = icon.readAll();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}
