// The start-up file-type check when everything is recorded already (the case of every start
// but the first): what it reads and compares, on the real desktop port and real files. Once
// with the user's own records, once with a system-wide install's.
#include "app/ports/qt_desktop.h"
#include "files/file_association.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Two fixtures each build a desktop port whose folders all lie inside a temporary directory, and
// bring it to the state where the file type needs no recording. The constructors do the laying
// out; the benchmark functions then confirm that state and time FileMappingNeeded on it alone. A
// fixture that did not reach the state ends its benchmark with an error, since the loop would
// otherwise time a different case.
struct Recorded {
    // Declared first so that it is destroyed last: the directory is deleted after the desktop that
    // points into it is gone.
    QTemporaryDir folder;
    std::unique_ptr<QtDesktop> desktop;
    std::string program;

    Recorded() {
        QtDesktop::Setup setup;
        setup.dataHome = folder.filePath("data");
        setup.configHome = folder.filePath("config");
        setup.programPath = folder.filePath("bin/typloom-window");
        // Nothing of the machine's own system folders.
        setup.dataDirs = QStringList{folder.filePath("system")};
        setup.configDirs = QStringList{folder.filePath("system")};
        setup.currentDesktops = QStringList{};
        desktop = std::make_unique<QtDesktop>(setup);
        program = setup.programPath.toStdString();
        // The outcome is not looked at here; the benchmark asks FileMappingDifference before it
        // starts timing.
        WriteFileMapping(*desktop, program);
    }
};

void BM_FileMappingCheckWithNothingToDo(benchmark::State& state) {
    Recorded recorded;
    if (FileMappingDifference(*recorded.desktop, recorded.program) != AssociationPart::none) {
        state.SkipWithError("the association could not be recorded");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FileMappingNeeded(*recorded.desktop, recorded.program));
}
BENCHMARK(BM_FileMappingCheckWithNothingToDo)->Unit(benchmark::kMicrosecond);

// True when the parent folders exist or could be made and the file took all the bytes. The file is
// closed on return, so a later step or another program can read it.
bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

// Installed under /usr (the type's database built, the launcher on PATH), the user's folders
// holding a list of other defaults and the desktop a cache of a few hundred types.
struct InstalledSystemWide {
    QTemporaryDir folder;
    std::unique_ptr<QtDesktop> desktop;
    std::string program;
    // Stays false unless the whole chain in the constructor succeeds; the first step that fails
    // stops the rest.
    bool made = false;

    InstalledSystemWide() {
        const QString share = folder.filePath("usr/share"), bin = folder.filePath("usr/bin");
        QByteArray cache = "[MIME Cache]\n", defaults = "[Default Applications]\n";
        // The types are spread over seven editors: i = 8 gives text/x-kind8=editor1.desktop.
        for (int i = 0; i < 400; ++i)
            cache += "text/x-kind" + QByteArray::number(i) + "=editor" + QByteArray::number(i % 7) +
                     ".desktop;\n";
        for (int i = 0; i < 40; ++i)
            defaults += "image/x-kind" + QByteArray::number(i) + "=viewer.desktop\n";
        // The order matters: permissions can be set once the programs are written, and
        // update-mime-database runs last because it reads the package file laid down before it. If
        // that tool is missing, execute returns a negative number and made is false.
        made = Write(share + "/applications/typloom.desktop",
                     "[Desktop Entry]\nType=Application\nName=Typloom\nExec=typloom %f\n"
                     "Icon=typloom\nTerminal=false\nMimeType=application/x-typloom;\n") &&
               Write(share + "/applications/mimeinfo.cache", cache) &&
               Write(share + "/mime/packages/typloom.xml",
                     QByteArray::fromStdString(MimePackageXml())) &&
               Write(folder.filePath("home/config/mimeapps.list"), defaults) &&
               Write(bin + "/typloom", "#!/bin/sh\n") &&
               Write(bin + "/typloom-window", "#!/bin/sh\n") &&
               QFile(bin + "/typloom").setPermissions(QFile::ReadOwner | QFile::ExeOwner) &&
               QFile(bin + "/typloom-window").setPermissions(QFile::ReadOwner | QFile::ExeOwner) &&
               QProcess::execute("update-mime-database", {share + "/mime"}) == 0;
        // This changes the whole process, beyond the fixture's life. Each new fixture puts its own
        // bin folder in front, so the newest one is found first.
        qputenv("PATH", (bin + ":").toUtf8() + qgetenv("PATH"));
        QtDesktop::Setup setup;
        setup.dataHome = folder.filePath("home/data");
        setup.configHome = folder.filePath("home/config");
        // Nothing is created under usr/local/share, so what is installed is found in the second
        // folder.
        setup.dataDirs = QStringList{folder.filePath("usr/local/share"), share};
        setup.configDirs = QStringList{folder.filePath("etc/xdg")};
        setup.currentDesktops = QStringList{"GNOME"};
        setup.programPath = bin + "/typloom-window";
        desktop = std::make_unique<QtDesktop>(setup);
        program = setup.programPath.toStdString();
    }
};

void BM_FileMappingCheckWithASystemWideInstall(benchmark::State& state) {
    InstalledSystemWide installed;
    if (!installed.made || FileMappingNeeded(*installed.desktop, installed.program)) {
        state.SkipWithError("the install could not be laid out");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FileMappingNeeded(*installed.desktop, installed.program));
}
BENCHMARK(BM_FileMappingCheckWithASystemWideInstall)->Unit(benchmark::kMicrosecond);

} // namespace
