#include "ports/clipboard_port.h"

#include <cerrno>

namespace {
class NoClipboard final : public ClipboardPort {
public:
    Error RegisterPageFormat(const std::string&, int& format) override {
        format = 0;
        return ENOTSUP;
    }
    Error Open() override { return ENOTSUP; }
    Error Empty() override { return ENOTSUP; }
    Error Put(ClipKind, std::vector<uint8_t>) override { return ENOTSUP; }
    Error Fetch(ClipKind, std::vector<uint8_t>&) override { return ENOTSUP; }
    Error Close() override { return 0; }
    bool Has(ClipKind) const override { return false; }
};

NoClipboard noClipboard;
ClipboardPort* clipboardPort = nullptr;
} // namespace

ClipboardPort& Clipboard() {
    return clipboardPort ? *clipboardPort : noClipboard;
}

void SetClipboardPort(ClipboardPort* port) {
    clipboardPort = port;
}
