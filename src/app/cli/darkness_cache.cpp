/*
 * Turns what the font measurement depends on into one text key, and saves or loads the measurement
 * in a binary file that carries the key whole. The key is built from the preferences, the
 * environment and file stamps, so the preferences have to be loaded first. Saving serializes the
 * measurement globals into one buffer in a fixed field order, ends it with a checksum and renames
 * a temporary file into place. Loading walks the same field order, so the two must change
 * together, and it assigns the globals only after the last check has passed. An empty key or file
 * name turns both into no-ops.
 */
#include "app/cli/darkness_cache.h"

#include "page/cell_size.h"
#include "prefs/fonts.h"
#include "prefs/picture_characters.h"
#include "prefs/preferences.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Eight characters with no terminating zero, so sizeof magic is exactly the 8 bytes written. A
// change of layout needs a new value here, or an old file of the same size and key would be read
// as the new layout.
constexpr char magic[8] = {'T', 'Y', 'P', 'D', 'A', 'R', 'K', '2'};
// magic, key length, key, the cell (2 x 16 bits), charPixels (256 x 16 bits), charGrays
// (256 bytes), charShapes (256 x shapeParts x 16 bits), checksum (64 bits).
constexpr size_t shapeBytes = 256 * shapeParts * 2;
// Everything except the key: 792 bytes plus shapeBytes. Loading demands exactly this plus the
// key's length, so a field added to the file must be counted here too.
constexpr size_t fixedBytes = sizeof magic + 4 + 4 + 512 + 256 + shapeBytes + 8;
// 1 MiB, which also keeps the key's length well within its 4-byte field.
constexpr size_t maxKeyBytes = size_t{1} << 20;
// A font folder tree larger than this is not stamped: no cache rather than a slow start.
constexpr int maxStampedFolders = 4096;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Stays empty without HOME, so that no path at the root of the file system is made from it.
std::string Home(const char* below) {
    const std::string home = Env("HOME");
    return home.empty() ? "" : home + "/" + below;
}

// $VARIABLE, else ~/FALLBACK; empty without either.
std::string UserFolder(const char* variable, const char* fallback) {
    const std::string set = Env(variable);
    // A relative value is passed over for the fallback, because it would mean another folder from
    // each working directory.
    if (!set.empty() && set[0] == '/') return set;
    return Home(fallback);
}

// Adds one line: path, seconds.nanoseconds, size. The nanoseconds are not padded (5 ns gives
// ".5"), which is enough because keys are only compared for equality.
void Stamp(std::string& key, const std::string& path, const struct stat& status) {
    key += path;
    key += ' ' + std::to_string(status.st_mtim.tv_sec) + '.' +
           std::to_string(status.st_mtim.tv_nsec) + ' ' + std::to_string(status.st_size) + '\n';
}

// The modification time of a folder and of every folder below it (a font added or removed
// anywhere changes one), or of a single file. False when the tree is too large to stamp.
bool StampTree(std::string& key, const std::string& path, int& folders, int depth = 0) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        // A missing path is recorded too, as "path -", so the key changes when, say, ~/.fonts is
        // first created.
        key += path + " -\n";
        return true;
    }
    Stamp(key, path, status);
    if (!S_ISDIR(status.st_mode)) return true;
    // stat follows symbolic links, so a link to a parent folder would recurse without end; the
    // depth limit stops that. `folders` keeps counting from one tree to the next, so the limit
    // holds for all of them together.
    if (++folders > maxStampedFolders || depth > 16) return false;
    DIR* folder = opendir(path.c_str());
    if (!folder) return true;
    std::vector<std::string> below;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.' &&
            (entry->d_name[1] == '\0' || (entry->d_name[1] == '.' && entry->d_name[2] == '\0')))
            continue;
        const std::string child = path + "/" + entry->d_name;
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems report no type, and a link has to be followed to learn whether it
        // leads to a folder. Plain files are left out: the stamp of their folder stands for them.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat childStatus {};
            isFolder = stat(child.c_str(), &childStatus) == 0 && S_ISDIR(childStatus.st_mode);
        }
        if (isFolder) below.push_back(child);
    }
    // Closed before the recursion, so only one folder is open at a time however deep the tree is.
    closedir(folder);
    // readdir gives no fixed order; unsorted, the same tree could yield two different keys.
    std::sort(below.begin(), below.end());
    for (const std::string& child : below)
        if (!StampTree(key, child, folders, depth + 1)) return false;
    return true;
}

// The variables Qt's font set-up and fontconfig read. The platform is left out: the window
// program always picks the offscreen one for the command line.
bool KeyVariable(const std::string& name) {
    static const char* const prefixes[] = {"QT_", "FONTCONFIG", "FC_", "LC_"};
    static const char* const names[] = {"LANG",
                                        "LANGUAGE",
                                        "HOME",
                                        "XDG_DATA_HOME",
                                        "XDG_DATA_DIRS",
                                        "XDG_CONFIG_HOME",
                                        "XDG_CONFIG_DIRS",
                                        "XDG_CACHE_HOME"};
    // Has to come before the prefixes, since "QT_" would match it as well. Only this exact name is
    // left out: QT_QPA_PLATFORM_PLUGIN_PATH still counts.
    if (name == "QT_QPA_PLATFORM") return false;
    for (const char* prefix : prefixes)
        if (name.rfind(prefix, 0) == 0) return true;
    for (const char* exact : names)
        if (name == exact) return true;
    return false;
}

uint64_t Checksum(const uint8_t* data, size_t size) {
    uint64_t hash = 0xcbf29ce484222325u; // FNV-1a
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3u;
    return hash;
}

// Lowest byte first whatever the machine's byte order: 0x0102 in 2 bytes becomes 02 01. Get reads
// it back from the highest byte down.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t Get(const uint8_t* at, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal may interrupt the write before anything is written, so it is tried again. A
        // result of 0 counts as failure, or the loop could spin forever.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

} // namespace

std::string DarknessCacheKey(const std::string& qtVersion, const std::string& windowProgram) {
    struct stat program {};
    if (qtVersion.empty() || windowProgram.empty() || stat(windowProgram.c_str(), &program) != 0)
        return "";
    std::string key = "qt " + qtVersion + "\nprogram ";
    Stamp(key, windowProgram, program);
    const auto& face = preferences.displayFont;
    // The face is a fixed-size array that may be filled to its last byte, so strnlen bounds the
    // search for the terminating zero.
    key += "font " + std::string(face.data(), strnlen(face.data(), face.size())) + "\nsize " +
           std::to_string(preferences.displaySize) + "\n";

    std::vector<std::string> variables;
    // environ can be null once the environment has been cleared, hence the test of `at` itself.
    for (char** at = environ; at && *at; ++at) {
        const std::string entry = *at;
        if (KeyVariable(entry.substr(0, entry.find('=')))) variables.push_back(entry);
    }
    // The order of the environment carries no meaning, so it must not change the key.
    std::sort(variables.begin(), variables.end());
    for (const std::string& entry : variables) key += "env " + entry + "\n";

    std::vector<std::string> trees = {"/etc/fonts", "/usr/share/fonts", "/usr/local/share/fonts",
                                      "/var/cache/fontconfig"};
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"})
        if (!Env(variable).empty()) trees.push_back(Env(variable));
    for (const std::string& folder : {UserFolder("XDG_CONFIG_HOME", ".config") + "/fontconfig",
                                      UserFolder("XDG_DATA_HOME", ".local/share") + "/fonts",
                                      UserFolder("XDG_CACHE_HOME", ".cache") + "/fontconfig",
                                      Home(".fonts"), Home(".fonts.conf")})
        if (folder[0] == '/') trees.push_back(folder);
    // One count for all the trees. A single tree that cannot be stamped empties the whole key, as
    // a partial key could match after a font change it does not cover.
    int folders = 0;
    for (const std::string& tree : trees)
        if (!StampTree(key, tree, folders)) return "";
    return key;
}

std::string DarknessCacheFile() {
    const std::string folder = UserFolder("XDG_CACHE_HOME", ".cache");
    return folder.empty() ? "" : folder + "/typloom/darkness";
}

void SaveDarknessCache(const std::string& file, const std::string& key) {
    if (file.empty() || key.empty() || key.size() > maxKeyBytes) return;
    std::vector<uint8_t> bytes(magic, magic + sizeof magic);
    // The length goes before the key so that loading can compare it before the key's bytes.
    Put(bytes, key.size(), 4);
    bytes.insert(bytes.end(), key.begin(), key.end());
    Put(bytes, static_cast<uint16_t>(fontWidth), 2);
    Put(bytes, static_cast<uint16_t>(fontHeight), 2);
    for (const int16_t pixels : charPixels) Put(bytes, static_cast<uint16_t>(pixels), 2);
    bytes.insert(bytes.end(), charGrays.begin(), charGrays.end());
    for (const auto& parts : charShapes)
        for (const int16_t pixels : parts) Put(bytes, static_cast<uint16_t>(pixels), 2);
    // The checksum is computed before Put appends it, so it covers every byte from the magic to
    // the last shape.
    Put(bytes, Checksum(bytes.data(), bytes.size()), 8);

    const std::string folder = file.substr(0, file.rfind('/'));
    // Both levels: ~/.cache may not exist yet either.
    mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
    // The results are ignored because the folders usually exist already; if one is really missing,
    // mkstemp fails and nothing is saved.
    mkdir(folder.c_str(), 0700);
    // mkstemp needs the six X at the end and replaces them in place. The temporary file sits in
    // the same folder as the final one, so rename stays within one file system and swaps the file
    // in one step.
    std::string temporary = file + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return;
    const bool written = WriteAll(fd, bytes);
    // close comes first so that the descriptor is released even after a failed write, and because
    // it may report a late write error. Only a complete file is renamed; otherwise the temporary
    // one is removed.
    if (close(fd) != 0 || !written || rename(temporary.c_str(), file.c_str()) != 0)
        unlink(temporary.c_str());
}

bool LoadDarknessCache(const std::string& file, const std::string& key) {
    if (file.empty() || key.empty()) return false;
    // Not blocking on a pipe or a device put in its place: only a regular file is read.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat status {};
    // Asks about the opened descriptor rather than the path, so the answer holds for the very file
    // that is read below.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return false;
    }
    std::vector<uint8_t> bytes(fixedBytes + key.size() + 1);
    size_t got = 0;
    // One byte more than a matching file holds, to see that it ends where it should.
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    // This makes every offset below lie inside the buffer, so it must stay ahead of the first
    // field read. A read error also ends up here, as a short count.
    if (got != fixedBytes + key.size()) return false;
    const uint8_t* at = bytes.data();
    if (std::memcmp(at, magic, sizeof magic) != 0) return false;
    if (Get(bytes.data() + got - 8, 8) != Checksum(bytes.data(), got - 8)) return false;
    at += sizeof magic;
    // The whole key is compared, not a hash of it, so two different set-ups cannot be confused.
    if (Get(at, 4) != key.size() || std::memcmp(at + 4, key.data(), key.size()) != 0) return false;
    at += 4 + key.size();
    const auto width = static_cast<int64_t>(Get(at, 2));
    const auto height = static_cast<int64_t>(Get(at + 2, 2));
    // As the measurement clamps them.
    if (width < 1 || width > 1024 || height < 1 || height > 1024) return false;
    at += 4;
    std::array<int16_t, 256> pixels{};
    for (int16_t& count : pixels) {
        const uint64_t value = Get(at, 2);
        // Saving writes the counts as unsigned 16-bit values, so a negative one would come back as
        // 32768 or more; such a file is refused.
        if (value > INT16_MAX) return false;
        count = static_cast<int16_t>(value);
        at += 2;
    }
    std::array<std::array<int16_t, shapeParts>, 256> shapes{};
    // `at` stays on the grays, which take 256 bytes, while the shapes behind them are checked
    // first. The grays need no check of their own, since any byte is a valid value.
    const uint8_t* shapesAt = at + 256;
    for (auto& parts : shapes)
        for (int16_t& count : parts) {
            const uint64_t value = Get(shapesAt, 2);
            if (value > INT16_MAX) return false;
            count = static_cast<int16_t>(value);
            shapesAt += 2;
        }
    // Nothing below can fail, so the globals change all together or not at all.
    fontWidth = static_cast<int16_t>(width);
    fontHeight = static_cast<int16_t>(height);
    charPixels = pixels;
    std::copy(at, at + 256, charGrays.begin());
    charShapes = shapes;
    return true;
}
