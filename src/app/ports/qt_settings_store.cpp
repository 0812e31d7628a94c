#include "ports/qt_settings_store.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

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

QString Key(const std::string& name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

Error QtSettingsStore::Read(const std::string& name, uint8_t* buffer, size_t& size) {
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
    QSettings settings = UserSettings();
    settings.setValue(
        Key(name), QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    settings.sync();
    return StatusError(settings.status());
}
