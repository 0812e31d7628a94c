// Resolving the association the desktop has in force, in the user's and the system's folders.
#include "files/association_in_force.h"

#include "files/desktop_entry.h"
#include "files/file_association.h"
#include "ports/desktop_port.h"

#include <string_view>
#include <vector>

namespace {

constexpr char entryGroup[] = "Desktop Entry";

std::vector<std::string> Folders(std::string home, std::vector<std::string> system) {
    std::vector<std::string> folders{std::move(home)};
    for (std::string& folder : system) folders.push_back(std::move(folder));
    return folders;
}

// The names of the mimeapps.list files of one folder: each desktop's own list first.
std::vector<std::string> MimeAppsNames(DesktopPort& desktop) {
    std::vector<std::string> names;
    for (std::string name : desktop.CurrentDesktops()) {
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        names.push_back(name + "-mimeapps.list");
    }
    names.push_back("mimeapps.list");
    return names;
}

// A desktop file id names a file of an applications folder, never a path elsewhere.
bool IdAllowed(const std::string& id) {
    constexpr std::string_view suffix = ".desktop";
    return id.size() > suffix.size() && id.find('/') == std::string::npos &&
           id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The executable file the entry's command runs, or empty. A command run through env (as our
// own entry is for a path holding "%") runs the first argument after the variables it sets;
// with an option of env's own it is taken for env itself.
std::string EntryProgram(DesktopPort& desktop, const std::string& text) {
    std::string exec;
    std::vector<std::string> arguments;
    if (!DesktopKeyValue(text, entryGroup, "Exec", exec) ||
        !DesktopExecArguments(DesktopUnescape(exec), arguments) || arguments.empty())
        return {};
    size_t program = 0;
    if (NameOf(arguments[0]) == "env") {
        size_t next = 1;
        while (next < arguments.size() && arguments[next].find('=') != std::string::npos) ++next;
        if (next < arguments.size() && !arguments[next].empty() && arguments[next][0] != '-')
            program = next;
    }
    return desktop.ExecutableFile(arguments[program]);
}

// The installed entry `id`: the first found in the data folders, the user's first, which hides
// those after it. A hidden entry is one that was deleted; one whose program is missing is not
// installed.
bool InstalledEntry(DesktopPort& desktop, const std::vector<std::string>& dataFolders,
                    const std::string& id, HandlerEntryFound& found) {
    if (!IdAllowed(id)) return false;
    for (const std::string& folder : dataFolders) {
        const std::string path = folder + "/applications/" + id;
        std::string text, hidden;
        if (!desktop.ReadFile(path, text)) continue;
        if (DesktopKeyValue(text, entryGroup, "Hidden", hidden) && hidden == "true") return false;
        std::string program = EntryProgram(desktop, text);
        if (program.empty()) return false;
        found = HandlerEntryFound{path, std::move(text), std::move(program)};
        return true;
    }
    return false;
}

// The first installed handler that the list at `path` names for our type in `group`.
bool ListedHandler(DesktopPort& desktop, const std::vector<std::string>& dataFolders,
                   const std::string& path, const char* group, HandlerEntryFound& found) {
    std::string text, value;
    if (!desktop.ReadFile(path, text) || !DesktopKeyValue(text, group, associationMimeType, value))
        return false;
    for (const std::string& id : DesktopListValues(DesktopUnescape(value)))
        if (InstalledEntry(desktop, dataFolders, id, found)) return true;
    return false;
}

bool SameFile(DesktopPort& desktop, const std::string& path, const std::string& expected) {
    std::string bytes;
    return desktop.ReadFile(path, bytes) && bytes == expected;
}

// Our package and the database built from it, side by side in one data folder.
bool TypeKnown(DesktopPort& desktop, const std::vector<std::string>& dataFolders) {
    std::string ignored;
    for (const std::string& folder : dataFolders)
        if (SameFile(desktop, folder + "/mime/packages/typloom.xml", MimePackageXml()) &&
            desktop.ReadFile(folder + "/mime/application/x-typloom.xml", ignored))
            return true;
    return false;
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

// Whether `command` is the program itself, or the launcher beside it.
bool OpensProgram(DesktopPort& desktop, const std::string& command,
                  const std::string& programPath) {
    std::string self = desktop.ExecutableFile(programPath);
    if (self.empty()) self = programPath;
    if (command == self) return true;
    return NameOf(command) == launcherProgramName &&
           desktop.ExecutableFile(FolderOf(command) + windowProgramFileName) == self;
}

} // namespace

std::optional<HandlerEntryFound> DefaultHandlerEntry(DesktopPort& desktop) {
    const std::vector<std::string> dataFolders = Folders(desktop.DataHome(), desktop.DataDirs());
    const std::vector<std::string> names = MimeAppsNames(desktop);
    HandlerEntryFound found;
    for (const std::string& folder : Folders(desktop.ConfigHome(), desktop.ConfigDirs()))
        for (const std::string& name : names)
            if (ListedHandler(desktop, dataFolders, folder + "/" + name, "Default Applications",
                              found))
                return found;
    for (const std::string& folder : dataFolders)
        for (const std::string& name : names)
            if (ListedHandler(desktop, dataFolders, folder + "/applications/" + name,
                              "Default Applications", found))
                return found;
    for (const std::string& folder : dataFolders) {
        if (ListedHandler(desktop, dataFolders, folder + "/applications/defaults.list",
                          "Default Applications", found) ||
            ListedHandler(desktop, dataFolders, folder + "/applications/mimeinfo.cache",
                          "MIME Cache", found))
            return found;
    }
    // No list names a handler: the desktop takes an entry that names the type, ours.
    std::string types;
    if (InstalledEntry(desktop, dataFolders, associationDesktopId, found) &&
        DesktopKeyValue(found.text, entryGroup, "MimeType", types))
        for (const std::string& type : DesktopListValues(DesktopUnescape(types)))
            if (type == associationMimeType) return found;
    return std::nullopt;
}

bool AssociationInForce(DesktopPort& desktop, const std::string& programPath) {
    if (!TypeKnown(desktop, Folders(desktop.DataHome(), desktop.DataDirs()))) return false;
    const std::optional<HandlerEntryFound> handler = DefaultHandlerEntry(desktop);
    return handler && OpensProgram(desktop, handler->program, programPath);
}
