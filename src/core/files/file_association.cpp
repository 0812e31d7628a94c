// Checking and recording the file-type association.
#include "files/file_association.h"

#include "base/messages.h"
#include "base/strings.h"
#include "files/association_in_force.h"
#include "files/desktop_entry.h"
#include "ports/desktop_port.h"

#include <cstring>
#include <vector>

namespace {

std::string MimePackagePath(DesktopPort& desktop) {
    return desktop.DataHome() + "/mime/packages/typloom.xml";
}
// WriteFileMapping doesn't write this file itself: update-mime-database builds it from the
// package, so finding it shows that the helper has run.
std::string MimeDatabasePath(DesktopPort& desktop) {
    return desktop.DataHome() + "/mime/application/x-typloom.xml";
}
std::string AppIconPath(DesktopPort& desktop) {
    return desktop.DataHome() + "/icons/hicolor/scalable/apps/typloom.svg";
}
std::string MimeIconPath(DesktopPort& desktop) {
    return desktop.DataHome() + "/icons/hicolor/scalable/mimetypes/application-x-typloom.svg";
}
std::string DesktopEntryPath(DesktopPort& desktop) {
    return desktop.DataHome() + "/applications/" + associationDesktopId;
}
std::string MimeAppsPath(DesktopPort& desktop) {
    return desktop.ConfigHome() + "/mimeapps.list";
}

// GLib's loader looks for the program by its first argument as written, "%%" still doubled,
// so a path holding "%" names no file there and the entry is not loaded at all. Such a path
// goes to env instead, which GLib finds on the PATH and which runs the path once the launcher
// has read "%%" as "%".
std::string ExecFor(const std::string& programPath) {
    const std::string program = DesktopExecQuote(programPath);
    // The field code is added after quoting, so the launcher still sees a bare %f and puts the
    // opened file's path there.
    return (programPath.find('%') != std::string::npos ? "env " + program : program) + " %f";
}

// The keys of our entry that make the association; the others are descriptions.
struct EntryKey {
    const char* key;
    std::string value; // unescaped
};
// DesktopEntryFor writes these pairs escaped and EntryCurrent compares them unescaped, so a value
// changed here makes entries written earlier count as different.
std::vector<EntryKey> EntryKeys(const std::string& programPath) {
    return {{"Type", "Application"},        {"Name", "Typloom"},
            {"Exec", ExecFor(programPath)}, {"Icon", "typloom"},
            {"Terminal", "false"},          {"MimeType", std::string(associationMimeType) + ";"}};
}

bool SameFile(DesktopPort& desktop, const std::string& path, const std::string& expected) {
    std::string bytes;
    return desktop.ReadFile(path, bytes) && bytes == expected;
}

// Only the keys from EntryKeys and Hidden decide, so an entry with extra keys or an edited Comment
// still counts as current.
bool EntryCurrent(DesktopPort& desktop, const std::string& programPath) {
    std::string text;
    if (!desktop.ReadFile(DesktopEntryPath(desktop), text)) return false;
    const DesktopGroups groups = ParseDesktopEntry(text);
    const auto group = groups.find("Desktop Entry");
    if (group == groups.end()) return false;
    for (const EntryKey& wanted : EntryKeys(programPath)) {
        const auto found = group->second.find(wanted.key);
        if (found == group->second.end() || DesktopUnescape(found->second) != wanted.value)
            return false;
    }
    // A hidden entry is one the user deleted.
    const auto hidden = group->second.find("Hidden");
    return hidden == group->second.end() || hidden->second != "true";
}

bool DefaultCurrent(DesktopPort& desktop) {
    std::string text;
    if (!desktop.ReadFile(MimeAppsPath(desktop), text)) return false;
    const DesktopGroups groups = ParseDesktopEntry(text);
    const auto group = groups.find("Default Applications");
    if (group == groups.end()) return false;
    const auto found = group->second.find(associationMimeType);
    if (found == group->second.end()) return false;
    const std::vector<std::string> handlers = DesktopListValues(DesktopUnescape(found->second));
    // Only the first handler counts as the default: "other.desktop;typloom.desktop;" gives false
    // even though the program is listed.
    return !handlers.empty() && handlers.front() == associationDesktopId;
}

// Passes the error code through after showing it, so a caller can test the result and stop without
// reporting again.
Error Report(const DesktopStatus& status) {
    if (status.error == 0) return 0;
    if (status.text.empty()) {
        TestError(status.error);
    } else {
        ShowAlert(AlertIcon::error,
                  "Typloom could not record its file type for the desktop. " + status.text);
    }
    return status.error;
}

} // namespace

// FileMappingDifference compares this text byte for byte with the file on disk, so changing even
// its spacing makes existing packages count as different.
std::string MimePackageXml() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"application/x-typloom\">\n"
           "    <comment>Typloom File</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n"
           "    <generic-icon name=\"text-x-generic\"/>\n"
           "    <glob pattern=\"*.tlm\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string DesktopEntryFor(const std::string& programPath) {
    std::string text = "[Desktop Entry]\n";
    for (const EntryKey& entry : EntryKeys(programPath))
        text += std::string(entry.key) + "=" + DesktopEscape(entry.value) + "\n";
    // EntryCurrent doesn't compare these lines, so changing them alone doesn't cause an entry
    // already on disk to be rewritten.
    text += "GenericName=Character Art Editor\n"
            "Comment=Draw character art for plain-text e-mail\n"
            "Categories=Graphics;\n"
            "StartupWMClass=" +
            std::string(typloomWindowClass) + "\n";
    return text;
}

bool DesktopPathAllowed(const std::string& programPath) {
    if (programPath.empty() || programPath[0] != '/') return false;
    // Given to env (see ExecFor), a path with "=" would be taken for a variable to set.
    if (programPath.find('%') != std::string::npos && programPath.find('=') != std::string::npos)
        return false;
    // UTF-8 by its byte patterns, without control characters.
    for (size_t i = 0; i < programPath.size();) {
        const unsigned char c = static_cast<unsigned char>(programPath[i]);
        if (c < 0x20 || c == 0x7F) return false;
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // stray continuation byte such as 0xA9 matches no pattern and gets 0.
        size_t length = c < 0x80           ? 1
                        : (c >> 5) == 0x6  ? 2
                        : (c >> 4) == 0xE  ? 3
                        : (c >> 3) == 0x1E ? 4
                                           : 0;
        // 0xC0 and 0xC1 could only start overlong forms of ASCII characters. The length test also
        // keeps the loop below from reading past the end when the path stops inside a sequence.
        if (length == 0 || (length == 2 && c < 0xC2) || i + length > programPath.size())
            return false;
        // Continuation bytes have 10 as their top bits: 0xA9 >> 6 is 2, so 0xC3 0xA9 passes as one
        // character.
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(programPath[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

AssociationPart FileMappingDifference(DesktopPort& desktop, const std::string& programPath) {
    std::string ignored;
    if (!SameFile(desktop, MimePackagePath(desktop), MimePackageXml()))
        return AssociationPart::mimePackage;
    // Only whether the file can be read is tested, since its contents come from the helper; the
    // bytes read are dropped.
    if (!desktop.ReadFile(MimeDatabasePath(desktop), ignored)) return AssociationPart::mimeDatabase;
    const std::string icon = desktop.IconSvg();
    if (!SameFile(desktop, AppIconPath(desktop), icon)) return AssociationPart::appIcon;
    if (!SameFile(desktop, MimeIconPath(desktop), icon)) return AssociationPart::mimeIcon;
    if (!EntryCurrent(desktop, programPath)) return AssociationPart::desktopEntry;
    if (!DefaultCurrent(desktop)) return AssociationPart::defaultHandler;
    return AssociationPart::none;
}

bool FileMappingNeeded(DesktopPort& desktop, const std::string& programPath) {
    // The user's own records first: every start after the first finds them in place.
    if (FileMappingDifference(desktop, programPath) == AssociationPart::none) return false;
    // Asked only once the user's own records differ, so a system-wide install that already opens
    // this program spares the user the question.
    return !AssociationInForce(desktop, programPath);
}

// The order matters: the package has to be on disk before update-mime-database reads the folder,
// and the desktop entry before xdg-mime names it as the default. A failure leaves the parts
// already written in place; nothing is rolled back, and a later run writes all of them again from
// the start.
Error WriteFileMapping(DesktopPort& desktop, const std::string& programPath) {
    const std::string icon = desktop.IconSvg();
    if (Error error = Report(desktop.WriteFile(MimePackagePath(desktop), MimePackageXml())))
        return error;
    if (Error error =
            Report(desktop.RunHelper("update-mime-database", {desktop.DataHome() + "/mime"})))
        return error;
    if (Error error = Report(desktop.WriteFile(AppIconPath(desktop), icon))) return error;
    if (Error error = Report(desktop.WriteFile(MimeIconPath(desktop), icon))) return error;
    if (Error error =
            Report(desktop.WriteFile(DesktopEntryPath(desktop), DesktopEntryFor(programPath))))
        return error;
    return Report(
        desktop.RunHelper("xdg-mime", {"default", associationDesktopId, associationMimeType}));
}

// The checks run before the question, so the user is asked only when there is something to record
// and the path can go into an entry. Answering No stores nothing, so the question returns at the
// next start while the association is still needed.
void CheckFileMapping() {
    DesktopPort* desktop = Desktop();
    if (!desktop || desktop->Sandboxed()) return;
    std::string programPath;
    if (Report(desktop->ProgramPath(programPath)) != 0) return;
    // A path no desktop entry can hold is left unrecorded rather than written mangled.
    if (!DesktopPathAllowed(programPath)) return;
    if (!FileMappingNeeded(*desktop, programPath)) return;
    if (Messages().Alert(AlertIcon::question, AlertButtons::yesNo, StringText(406)) !=
        AlertAnswer::yes)
        return;
    // The result can be dropped because Report has already shown any failure, and start-up goes on
    // regardless.
    WriteFileMapping(*desktop, programPath);
}
