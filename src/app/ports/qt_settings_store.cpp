#include "app/ports/qt_settings_store.h"

#include "app/ports/qt_text.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

QSettings UserSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"),
                     QStringLiteral("Typloom"));
}

Error StatusError(QSettings::Status status) {
    switch (status) {
    case QSettings::NoError:
        return 0;
    case QSettings::AccessError:
        return EACCES;
    case QSettings::FormatError:
        break;
    }
    return EIO;
}

// The file QSettings keeps our values in, found without reading it: beside the settings of
// the organisation alone, which are small or absent (QSettings reads a file once made).
QString SettingsFile() {
    const QSettings organisation(QSettings::NativeFormat, QSettings::UserScope,
                                 QStringLiteral("Orvane"));
    const QFileInfo beside(organisation.fileName());
    if (beside.suffix().isEmpty()) return {}; // the registry, on Windows
    return beside.absolutePath() + QStringLiteral("/Orvane/Typloom.") + beside.suffix();
}

// Whether QSettings may have our file. It opens the file with a blocking open (a named pipe
// would hold the start until something wrote to it) and saves by putting a new file in its
// place (through a link to a device, the device itself would be replaced). So only a regular
// file, or a link to one, is handed to it; one that does not exist yet is made.
Error FileRefused() {
    const QString file = SettingsFile();
    if (file.isEmpty()) return 0;
    struct stat info {};
    // Any other failure to look (a folder that may not be searched) is QSettings' to report.
    if (::stat(QFile::encodeName(file).constData(), &info) != 0) return 0;
    if (!S_ISREG(info.st_mode)) return settingsNotAFile;
    return info.st_size > QtSettingsStore::maxFileSize ? settingsTooLarge : 0;
}

QString Key(const std::string& name) {
    return FromUtf8(name);
}

} // namespace

Error QtSettingsStore::Read(const std::string& name, uint8_t* buffer, size_t& size) {
    if (Error refused = FileRefused()) return refused;
    QSettings settings = UserSettings();
    if (Error error = StatusError(settings.status())) return error;
    const QVariant value = settings.value(Key(name));
    if (!value.isValid()) return settingsNotFound;
    // Anything but a byte array (a hand-edited string, a number) is not a stored record.
    if (value.typeId() != QMetaType::QByteArray) return EINVAL;
    const QByteArray bytes = value.toByteArray();
    const size_t stored = static_cast<size_t>(bytes.size());
    const size_t delivered = std::min(stored, size);
    if (delivered > 0) std::memcpy(buffer, bytes.constData(), delivered);
    size = delivered;
    return stored > delivered ? settingsMoreData : 0;
}

Error QtSettingsStore::Write(const std::string& name, const uint8_t* data, size_t size) {
    if (Error refused = FileRefused()) return refused;
    QSettings settings = UserSettings();
    settings.setValue(
        Key(name), QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    settings.sync();
    return StatusError(settings.status());
}

std::string QtSettingsStore::Location() const {
    return QDir::toNativeSeparators(SettingsFile()).toStdString();
}
