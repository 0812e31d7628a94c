// Whether a Big Text face asked for on the command line is one the system has.
#include "app/cli/big_text_command.h"

#include "app/ports/qt_fonts.h"
#include "app/ports/qt_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

// The family the font engine draws `font` with.
QString DrawnFamily(const FontRequest& font) {
    return QFontInfo(QtFonts::MakeFont(font)).family();
}

} // namespace

bool FaceInstalled(const FontRequest& font) {
    const QString wanted = FromUtf8(font.face);
    // The generic families always stand for an installed face, even where that face is the one
    // unknown names get too.
    for (const char* generic : {"sans-serif", "serif", "monospace"})
        if (wanted.compare(QLatin1String(generic), Qt::CaseInsensitive) == 0) return true;
    for (const QString& family : QFontDatabase::families()) {
        // A family found in several foundries is listed as "Nimbus Sans [urw]".
        const qsizetype foundry = family.indexOf(QLatin1String(" ["));
        if (family.compare(wanted, Qt::CaseInsensitive) == 0 ||
            (foundry > 0 && family.left(foundry).compare(wanted, Qt::CaseInsensitive) == 0))
            return true;
    }
    // A name the system's font matching has a face of its own for (Arial drawn with Liberation
    // Sans) counts; one that gets the stand-in any unknown name gets does not.
    FontRequest unknown = font;
    unknown.face = "Typloom No Such Face";
    return DrawnFamily(font) != DrawnFamily(unknown);
}
