#pragma once

#include "base/error.h"

#include <string>

class DesktopPort;

// The association of the program's document files with the program, in the user's own
// folders of a freedesktop desktop: a shared-mime-info package giving "*.tlm" the type
// application/x-typloom ("Typloom File"), the program's icon for it, a desktop entry whose
// Exec is the program where it now lies, and the program as the type's default handler.

constexpr char associationMimeType[] = "application/x-typloom";
constexpr char associationDesktopId[] = "typloom.desktop";
// The entry's name without ".desktop": the window's app id on Wayland.
constexpr char typloomDesktopFileName[] = "typloom";
// The X11 window class of the program's windows, which the entry names as StartupWMClass.
constexpr char typloomWindowClass[] = "Typloom";

// What the association consists of, in the order it is checked and written.
enum class AssociationPart {
    none,          // nothing differs
    mimePackage,   // <data>/mime/packages/typloom.xml
    mimeDatabase,  // <data>/mime/application/x-typloom.xml, built by update-mime-database
    appIcon,       // <data>/icons/hicolor/scalable/apps/typloom.svg
    mimeIcon,      // <data>/icons/hicolor/scalable/mimetypes/application-x-typloom.svg
    desktopEntry,  // <data>/applications/typloom.desktop
    defaultHandler // <config>/mimeapps.list, set through xdg-mime
};

// The shared-mime-info package.
std::string MimePackageXml();
// The desktop entry for the program at `programPath`.
std::string DesktopEntryFor(const std::string& programPath);
// Whether a desktop entry can carry `programPath`: an absolute path in UTF-8 without control
// characters (a key file holds one line per key, in UTF-8), and not "%" together with "=".
// A path holding "%" is run through env, for the desktops built on GLib.
bool DesktopPathAllowed(const std::string& programPath);

// The first part that differs from what it should be for `programPath`; a file that cannot
// be read differs. Reads only; runs nothing.
AssociationPart FileMappingDifference(DesktopPort& desktop, const std::string& programPath);
// Whether the association is to be recorded for `programPath`: a part of the user's own
// differs, and the association in force (of a system-wide install, files/association_in_force.h)
// does not open this program either. Reads only; runs nothing.
bool FileMappingNeeded(DesktopPort& desktop, const std::string& programPath);
// Writes every part in order and runs the helper programs; the first failure is reported once
// and ends the writing.
Error WriteFileMapping(DesktopPort& desktop, const std::string& programPath);

// The start-up check: inside a sandbox, or when the program's path cannot be told or cannot
// go into a desktop entry, nothing. When the association is to be recorded, question 406; on Yes,
// the association is written. Failures are reported once each and never stop the start.
void CheckFileMapping();
