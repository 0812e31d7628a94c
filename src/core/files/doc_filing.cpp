// Reading a text file into a page and saving a document as text.
#include "files/doc_filing.h"
#include "base/messages.h"
#include "convert/text.h"
#include "document/document.h"
#include "files/file_names.h"
#include "files/line_ends.h"
#include "page/page.h"
#include "ports/doc_window_port.h"
#include "ports/files_port.h"
#include "ports/view.h"
#include "prefs/preferences.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

// The file's name on one line and the reason on the next, as the files port words its failures.
Error ReportRefused(const std::string& file, const std::string& reason, Error error) {
    ShowAlert(AlertIcon::error, file + "\n" + reason);
    return error;
}

// The text wraps to more rows than a page can hold.
Error ReportTooLong(const std::string& file) {
    return ReportRefused(file,
                         "This file is too long to open: a document can hold at most " +
                             std::to_string(maxFileRows) + " rows.",
                         EFBIG);
}

Error ReportTooLarge(const std::string& file) {
    return ReportRefused(file,
                         "This file is too large to open: Typloom reads files of at most " +
                             std::to_string(maxFileBytes >> 20) + " MB.",
                         EFBIG);
}

// Shows a failed file operation once and returns its error.
Error ReportFileStatus(const FileStatus& status) {
    if (!status.error) return 0;
    if (status.text.empty())
        TestError(status.error);
    else
        ShowAlert(AlertIcon::error, status.text);
    return status.error;
}

// Document::file holds the path with its terminating 0.
bool PathFits(const std::string& path) {
    return path.size() < sizeof(Document::file) && path.find('\0') == std::string::npos;
}

void StorePath(Document& document, const std::string& path) {
    document.file.fill(0);
    std::memcpy(document.file.data(), path.data(), path.size());
}

std::string StoredPath(const Document& document) {
    const size_t length = strnlen(document.file.data(), document.file.size());
    return std::string(document.file.data(), length);
}

void InvalidateWindow(Document& document) {
    if (ViewPort* view = document.view.window)
        view->Invalidate(Rect{0, 0, view->ClientWidth(), view->ClientHeight()});
}

// Another program wrote the file since this document read or saved it: replacing it would lose
// that, so the user decides. True to go on.
bool MayReplaceChangedFile(FilesPort& files, const Document& document, const std::string& file) {
    if (!document.fileStamp.known) return true;
    const FileStamp now = files.Stamp(file);
    if (!now.known || now == document.fileStamp) return true;
    return Messages().Alert(AlertIcon::warning, AlertButtons::yesNo,
                            file +
                                "\nThis file has changed on the disk since Typloom read or saved "
                                "it. Replace it with this drawing?") == AlertAnswer::yes;
}

int16_t WrapWidth(const std::string& file) {
    if (IsOwnFile(file)) return ownFileWidth;
    return static_cast<int16_t>(std::clamp<int>(preferences.defaultWidth, 1, ownFileWidth));
}

// The spaces among `size` bytes. Counted in sixteen byte lanes over blocks short enough that
// no lane passes 255, the loop vectorises.
uint64_t CountSpaces(const uint8_t* bytes, size_t size) {
    constexpr size_t lanes = 16, block = lanes * 255;
    uint64_t total = 0;
    size_t at = 0;
    for (; size - at >= block; at += block) {
        uint8_t counts[lanes] = {};
        for (size_t row = 0; row < block; row += lanes)
            for (size_t lane = 0; lane < lanes; ++lane)
                counts[lane] += bytes[at + row + lane] == ' ';
        for (const uint8_t count : counts) total += count;
    }
    for (; at < size; ++at) total += bytes[at] == ' ';
    return total;
}

// Watches a file being read for more rows than a page can hold, so that such a file is refused
// before it is read whole. A row takes at most `width` bytes and its line break (two bytes);
// only the spaces that run on past its last column can pile up beyond that, and those are cut.
// So a text holding more bytes other than spaces than the most rows give room for wraps to too
// many rows however its words fall. Spaces are counted only once the bytes read could pass that.
class RowsWatch {
public:
    explicit RowsWatch(int16_t width)
        : most(uint64_t{maxFileRows} * (static_cast<uint64_t>(width) + 2)) {}

    bool operator()(const uint8_t* bytes, size_t size) {
        if (size <= most) return true;
        shown += size - counted - CountSpaces(bytes + counted, size - counted);
        counted = size;
        tooMany = shown > most;
        return !tooMany;
    }
    bool TooMany() const { return tooMany; }

private:
    uint64_t most;
    uint64_t shown = 0; // bytes other than spaces in the first `counted`
    size_t counted = 0;
    bool tooMany = false;
};

// Writes the drawing to `file`; a floating page is stamped into it first and stays floating
// (not an undo step). The document's name and saved state are left to the caller.
Error WriteDrawing(FilesPort& files, Document& document, const std::string& file) {
    if (document.now.floating) {
        Error error = DocFrontPageDrop(document, false, true);
        if (error) return error;
    }
    // The text is made before the file is touched, so a failure here leaves the file alone.
    std::vector<uint8_t> text;
    uint32_t size = 0;
    Error error = PageToText(text, size, document.now.back, true);
    if (error) return error;
    if (document.lineFeedFile)
        RowEndsToLineFeeds(text, size, document.now.back.width, document.now.back.height);
    return ReportFileStatus(files.WriteFile(file, text.data(), size));
}

void MarkSaved(FilesPort& files, Document& document, const std::string& file) {
    document.windowDirty = false;
    document.fileStamp = files.Stamp(file);
}

} // namespace

Error DocumentRead(const std::string& file, Page& page, bool& lineFeedFile) {
    FilesPort* files = Files();
    if (!files) return ReportError(EINVAL);
    if (!PathFits(file)) return ReportError(ENAMETOOLONG);

    std::vector<uint8_t> text;
    int16_t width = WrapWidth(file), height = 0;
    RowsWatch rows(width);
    const FileStatus status =
        files->ReadWatched(file, maxFileBytes, text, [&rows](const uint8_t* bytes, size_t size) {
            return rows(bytes, size);
        });
    if (rows.TooMany()) return ReportTooLong(file);
    if (status.error == EFBIG) return ReportTooLarge(file);
    if (status.error) return ReportFileStatus(status);
    if (text.size() > maxFileBytes) return ReportTooLarge(file);
    lineFeedFile = UsesLineFeedEnds(text);
    if (lineFeedFile) LineFeedsToBreaks(text);
    const uint32_t size = static_cast<uint32_t>(LengthWithoutFinalBreak(text));

    // Width from the measure: the longest line, capped at the wrap width. Height: the rows the
    // wrapping actually fills, because the measure may count fewer.
    PagePointerDims(text.data(), size, width, height);
    // A text without a character still makes the smallest page.
    width = std::max<int16_t>(width, 1);
    // One row more than a page may hold shows that the text does not fit.
    Error error =
        TextToPage(page, width, static_cast<int16_t>(maxFileRows + 1), justLeft, text.data(), size);
    if (error) return error;
    if (page.height > maxFileRows) return ReportTooLong(file);
    return 0;
}

void DocumentFiled(Document& document, const std::string& file, bool lineFeedFile) {
    StorePath(document, file);
    document.windowFiled = true;
    document.lineFeedFile = lineFeedFile;
    if (FilesPort* files = Files()) document.fileStamp = files->Stamp(file);
    InvalidateWindow(document);
}

Error DocumentSave(Document& document) {
    if (!document.windowFiled) return DocumentSaveAsDialog(document);
    FilesPort* files = Files();
    if (!files) return ReportError(EINVAL);
    const std::string file = StoredPath(document);
    if (!MayReplaceChangedFile(*files, document, file)) return userCancelled;
    Error error = WriteDrawing(*files, document, file);
    if (error) return error;
    MarkSaved(*files, document, file);
    return 0;
}

Error DocumentSaveAsDialog(Document& document) {
    FilesPort* files = Files();
    if (!files) return ReportError(EINVAL);
    const std::string proposed = document.windowFiled ? StoredPath(document) : std::string();
    const std::optional<std::string> file = files->SaveAsDialog(proposed, "TXT");
    if (!file) return userCancelled;
    if (!PathFits(*file)) return ReportError(ENAMETOOLONG);
    // The dialog has asked before replacing a file of that name. Only a written file gives the
    // document its new name: after a failure it keeps its old name, title and state.
    Error error = WriteDrawing(*files, document, *file);
    if (error) return error;
    StorePath(document, *file);
    document.windowFiled = true;
    if (DocumentWindowPort* window = DocumentWindow()) window->SetTitle(DocumentWindowTitle(*file));
    MarkSaved(*files, document, *file);
    return 0;
}
