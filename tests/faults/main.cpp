#include <QApplication>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The fault tests need the shim preloaded; started without it (by hand, or by the test
// discovery), the executable starts itself again with it.
int main(int argc, char* argv[]) {
    if (!dlsym(RTLD_DEFAULT, "typloom_fault_shim_loaded")) {
        setenv("LD_PRELOAD", TYPLOOM_FAULT_SHIM, 1);
        // The sanitizer runtime wants to come first; the shim only wraps file calls.
        const char* options = std::getenv("ASAN_OPTIONS");
        const std::string asan = std::string(options ? options : "") + ":verify_asan_link_order=0";
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        execv("/proc/self/exe", argv);
        std::perror("restarting with the fault shim");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Orvane");
    QApplication::setApplicationName("TyploomTest");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
