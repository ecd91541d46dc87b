// The privacy page's address reaches the platform's opener as one argument, never through a shell.
// A stand-in opener on PATH records the arguments it gets; a shell would have run the commands
// hidden in the addresses and left their files behind.

#include "engine/platform/TempDirectory.h"
#include "engine/platform/WebAddress.h"
#include "support/LogCapture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace Reliability {
namespace {

using Engine::WebAddress;
using Engine::Testing::TempDirectory;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class PrivacyAddressSafetyTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string opener = _directory.File("xdg-open");
        // Writes its argument count and each argument between brackets, then marks that it is done.
        std::ofstream(opener) << "#!/bin/sh\n"
                                 "out=\""
                              << _directory.File("arguments")
                              << "\"\n"
                                 "printf '%s\\n' \"$#\" > \"$out.tmp\"\n"
                                 "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.tmp\"; done\n"
                                 "mv \"$out.tmp\" \"$out\"\n";
        chmod(opener.c_str(), 0755);
        const char* path = std::getenv("PATH");
        _oldPath = path != nullptr ? path : "";
        setenv("PATH", (_directory.Path() + ":" + _oldPath).c_str(), 1);
        WebAddress::SetHeadless(false);
    }
    void TearDown() override {
        WebAddress::SetHeadless(true);
        setenv("PATH", _oldPath.c_str(), 1);
    }

    // What the opener got, once it has run (it runs on its own, after Open returns).
    std::string ArgumentsSeen() {
        const std::string path = _directory.File("arguments");
        for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::string seen = ReadFile(path);
        std::filesystem::remove(path);
        return seen;
    }

    TempDirectory _directory;
    std::string _oldPath;
};

TEST_F(PrivacyAddressSafetyTest, AddressesWithShellCommandsArriveAsOneArgumentAndRunNothing) {
    const std::string marker = _directory.File("ran");
    const std::string addresses[] = {
        "https://example.com/privacy;touch${IFS}" + marker,
        "https://example.com/$(touch${IFS}" + marker + ")",
        "https://example.com/`touch${IFS}" + marker + "`",
        "https://example.com/a|touch${IFS}" + marker,
        "https://example.com/a&&touch${IFS}" + marker,
        "https://example.com/'\"quoted\"'",
        "http://example.com/?q=a>" + marker,
    };
    for (const std::string& address : addresses) {
        ASSERT_TRUE(WebAddress::Open(address)) << address;
        EXPECT_EQ(ArgumentsSeen(), "1\n[" + address + "]\n") << address;
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(PrivacyAddressSafetyTest, AddressesThatAreNotHttpOrHttpsNeverReachTheOpener) {
    const std::string marker = _directory.File("ran");
    const std::string addresses[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "--help",
        "-e touch " + marker,
        "https://example.com --new-window",
        "https://example.com\ntouch " + marker,
        "ssh://example.com",
        "",
    };
    const Engine::Testing::LogCapture log;
    for (const std::string& address : addresses) {
        EXPECT_FALSE(WebAddress::Open(address)) << address;
    }
    EXPECT_EQ(log.Errors().size(), std::size(addresses));
    // One address that is allowed, so that a stray call of the opener would have been seen by now.
    ASSERT_TRUE(WebAddress::Open("https://example.com/privacy"));
    EXPECT_EQ(ArgumentsSeen(), "1\n[https://example.com/privacy]\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

} // namespace
} // namespace Reliability
