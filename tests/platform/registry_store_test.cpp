/*
 * Tests the file-backed registry store from outside, through its free functions and RegKey, and
 * checks results against what ParseRegFile finds in the hive file itself. Before each test the
 * fixture points HARBROOK_USER_REG and HARBROOK_MACHINE_REG at fresh paths under a temporary
 * folder, and clears them afterwards, so every store call resolves its hive file through the
 * environment. The tests cover case-insensitive names with insertion order, key rules,
 * hand-written files in two encodings, and keeping unreadable or lossy files as a .bad copy. They
 * also cover failed writes, paths taken from the environment, and concurrent writers in threads
 * and in forked processes, including ones killed mid-write.
 */
#include "platform/registry_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/reg_file_format.h"
#include "test_files.h"

namespace harbrook::platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TestFolder;
using testing::Utf16le;
using testing::WithCrlf;
using testing::WriteBytes;

// Product key used by most tests; the doubled backslashes are C++ escapes, so the stored path has
// three parts joined by single backslashes.
constexpr std::string_view kProduct = "Software\\Vestrel Software\\Harbrook";

// Keeps only the names of an enumeration, so order checks compare plain string lists and ignore
// the values.
std::vector<std::string> Names(const std::vector<std::pair<std::string, RegValue>>& values) {
    std::vector<std::string> names;
    for (const auto& [name, value] : values) {
        names.push_back(name);
    }
    return names;
}

// Each test gets its own hive files in a fresh folder, named through the
// environment exactly as a user would redirect them.
class RegistryStore : public ::testing::Test {
  protected:
    // Paths are set before the environment so every store call in the test body lands under this
    // test's folder; neither file nor its folders exist yet, so the first write has to create
    // them.
    void SetUp() override {
        ASSERT_FALSE(temp_.Path().empty());
        folder_ = temp_.Path();
        userFile_ = folder_ + "/user/harbrook/user.reg";
        machineFile_ = folder_ + "/machine/machine.reg";
        ::setenv("HARBROOK_USER_REG", userFile_.c_str(), 1);
        ::setenv("HARBROOK_MACHINE_REG", machineFile_.c_str(), 1);
    }

    // Clears both overrides so nothing after the fixture resolves its hive files into this test's
    // folder.
    void TearDown() override {
        ::unsetenv("HARBROOK_USER_REG");
        ::unsetenv("HARBROOK_MACHINE_REG");
    }

    // Creates the folder first, because SetUp leaves it absent, then writes the raw bytes as the
    // hive file; used to feed the store files it did not write itself.
    void PlaceUserFile(std::string_view bytes) {
        fs::create_directories(fs::path(userFile_).parent_path());
        WriteBytes(userFile_, bytes);
    }

    // Owns the temporary folder; folder_ and both hive paths are derived from its path in SetUp.
    TestFolder temp_;
    std::string folder_;
    std::string userFile_;
    std::string machineFile_;
};

using RegistryProcesses = RegistryStore;

TEST_F(RegistryStore, ValuesKeepInsertionOrderAndNamesIgnoreCase) {
    ASSERT_TRUE(RegSetText(Hive::CurrentUser, kProduct, "Zeta", "z"));
    ASSERT_TRUE(RegSetNumber(Hive::CurrentUser, kProduct, "Alpha", 1));
    ASSERT_TRUE(RegSetText(Hive::CurrentUser, kProduct, "", "default"));
    ASSERT_TRUE(RegSetText(Hive::CurrentUser, kProduct, "Mid", "m"));

    // Overwrites under another spelling keep both the place and the first spelling.
    ASSERT_TRUE(
        RegSetText(Hive::CurrentUser, "SOFTWARE\\vestrel software\\harbrook", "ZETA", "z2"));
    ASSERT_TRUE(RegSetText(Hive::CurrentUser, kProduct, "alpha", "now text"));

    // Zeta keeps first place and its first spelling despite the ZETA overwrite, and Alpha stays
    // second even though its type changed from number to text.
    const std::vector<std::string> expected{"Zeta", "Alpha", "", "Mid"};
    const auto values = RegEnumValues(Hive::CurrentUser, kProduct);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(Names(*values), expected);
    EXPECT_EQ(RegGetText(Hive::CurrentUser, kProduct, "zeta"), "z2");
    EXPECT_EQ(RegGetText(Hive::CurrentUser, kProduct, "ALPHA"), "now text");
    // Alpha now holds text, so reading it as a number gives nullopt rather than a conversion.
    EXPECT_EQ(RegGetNumber(Hive::CurrentUser, kProduct, "Alpha"), std::nullopt);
    EXPECT_EQ(RegGetText(Hive::CurrentUser, kProduct, ""), "default");

    // The order is the file's, not only the cache's.
    const RegParseResult parsed = ParseRegFile(ReadBytes(userFile_));
    // Walks the parsed file from the hive's top key down each path part, asserting each step
    // exists before descending.
    const RegKeyNode* key = parsed.document.top.FindSubkey("HKEY_CURRENT_USER");
    for (const std::string_view part : {"Software", "Vestrel Software", "Harbrook"}) {
        ASSERT_NE(key, nullptr);
        key = key->FindSubkey(part);
    }
    ASSERT_NE(key, nullptr);
    std::vector<std::string> inFile;
    for (const RegValueEntry& entry : key->values) {
        inFile.push_back(entry.name);
    }
    EXPECT_EQ(inFile, expected);

    // Subkeys likewise: one key however it is spelled, listed as first created.
    ASSERT_TRUE(RegCreateKey(Hive::CurrentUser, std::string(kProduct) + "\\SVN"));
    ASSERT_TRUE(RegCreateKey(Hive::CurrentUser, std::string(kProduct) + "\\Aux"));
    // Names SVN again in other case, so nothing new is created and the list keeps two entries with
    // the first spelling.
    ASSERT_TRUE(RegCreateKey(Hive::CurrentUser, "software\\VESTREL SOFTWARE\\Harbrook\\svn"));
    EXPECT_EQ(RegEnumSubkeys(Hive::CurrentUser, kProduct),
              (std::vector<std::string>{"SVN", "Aux"}));
}

TEST_F(RegistryStore, KeysBehaveLikeTheWindowsCalls) {
    const Hive hive = Hive::CurrentUser;
    // Creating A\\B\\C also creates the missing parents A and A\\B, as the existence checks below
    // show.
    ASSERT_TRUE(RegCreateKey(hive, "A\\B\\C"));
    EXPECT_TRUE(RegKeyExists(hive, "A"));
    EXPECT_TRUE(RegKeyExists(hive, "a\\b"));
    EXPECT_FALSE(RegKeyExists(hive, "A\\C"));
    ASSERT_TRUE(RegCreateKey(hive, "A\\D"));
    // An empty path names the hive root, whose only subkey is A.
    EXPECT_EQ(RegEnumSubkeys(hive, ""), std::vector<std::string>{"A"});
    EXPECT_EQ(RegEnumSubkeys(hive, "A"), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(RegEnumSubkeys(hive, "A\\D"), std::vector<std::string>{});
    // An existing but empty key enumerates as an empty list, unlike the nullopt a missing key
    // gives further down.
    EXPECT_EQ(RegEnumValues(hive, "A\\D"), (std::vector<std::pair<std::string, RegValue>>{}));

    EXPECT_FALSE(RegDeleteKey(hive, "A")) << "a key with subkeys is not deleted";
    EXPECT_FALSE(RegDeleteKey(hive, "A\\B"));
    EXPECT_TRUE(RegDeleteKey(hive, "A\\B\\C"));
    EXPECT_TRUE(RegKeyExists(hive, "A\\B")) << "the parent stays";
    EXPECT_FALSE(RegDeleteKey(hive, "A\\B\\C"));

    ASSERT_TRUE(RegSetNumber(hive, "A\\B", "n", 7));
    // RegDeleteTree removes the key with everything under it, matching the name without regard to
    // case; the second call, on a key now missing, returns false.
    EXPECT_TRUE(RegDeleteTree(hive, "a"));
    EXPECT_FALSE(RegKeyExists(hive, "A"));
    EXPECT_FALSE(RegDeleteTree(hive, "A"));
    EXPECT_EQ(RegGetValue(hive, "A\\B", "n"), std::nullopt);
    EXPECT_EQ(RegEnumSubkeys(hive, "A"), std::nullopt);
    EXPECT_EQ(RegEnumValues(hive, "A"), std::nullopt);

    ASSERT_TRUE(RegSetNumber(hive, "K", "n", 1));
    // Value names ignore case as well: deleting N removes n, after which the same delete fails.
    EXPECT_TRUE(RegDeleteValue(hive, "K", "N"));
    EXPECT_FALSE(RegDeleteValue(hive, "K", "n"));
    EXPECT_FALSE(RegDeleteValue(hive, "Missing", "n"));

    // What the file cannot hold is refused, and nothing is written for it.
    for (const char* bad : {"\\Lead", "Trail\\", "Dou\\\\ble", "Line\nBreak"}) {
        // Each bad path is refused alike by create, set and exists, and the existence check
        // answers false.
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RegCreateKey(hive, bad));
        EXPECT_FALSE(RegSetText(hive, bad, "v", "x"));
        EXPECT_FALSE(RegKeyExists(hive, bad));
    }
    // Newlines in data and a carriage return in a value name are refused too; the empty
    // enumeration shows neither attempt left a value behind.
    EXPECT_FALSE(RegSetText(hive, "K", "v", "two\nlines"));
    EXPECT_FALSE(RegSetText(hive, "K", "v\r", "x"));
    EXPECT_EQ(RegEnumValues(hive, "K"), (std::vector<std::pair<std::string, RegValue>>{}));
}

TEST_F(RegistryStore, RegKeyOpensOnlyExistingKeysAndForwards) {
    // Open does not create, so before Create the key is absent.
    EXPECT_FALSE(RegKey::Open(Hive::CurrentUser, kProduct).has_value());
    const std::optional<RegKey> created = RegKey::Create(Hive::CurrentUser, kProduct);
    ASSERT_TRUE(created.has_value());
    ASSERT_TRUE(created->SetText("Name", "value"));
    ASSERT_TRUE(created->SetNumber("Count", 3));

    // Opened under other casing, the key sees the values written through the Create handle.
    const std::optional<RegKey> opened =
        RegKey::Open(Hive::CurrentUser, "software\\vestrel software\\harbrook");
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->GetText("name"), "value");
    EXPECT_EQ(opened->GetNumber("count"), 3u);
    EXPECT_EQ(opened->GetValue("Count"), RegValue(uint32_t{3}));
    EXPECT_EQ(Names(opened->EnumValues().value()), (std::vector<std::string>{"Name", "Count"}));
    EXPECT_TRUE(opened->DeleteValue("Name"));
    // A delete through one handle is visible through the other, so both handles address the stored
    // key.
    EXPECT_FALSE(created->GetText("Name").has_value());
    EXPECT_EQ(opened->EnumSubkeys(), std::vector<std::string>{});
    EXPECT_FALSE(RegKey::Open(Hive::LocalMachine, kProduct).has_value()) << "hives are separate";
}

// Labels a test input so SCOPED_TRACE shows which file variant failed.
struct HandFile {
    const char* label;
    std::string bytes;
};

TEST_F(RegistryStore, HandWrittenFileIsReadAndWhatWeDoNotInterpretSurvivesAWrite) {
    // Blob wraps with a trailing backslash and an indented continuation, and Env uses hex(2); both
    // must come back verbatim, ending just before the value appended later.
    const std::string hexLines =
        "\"Blob\"=hex:de,ad,be,ef,00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,\\\n"
        "  10,11,12\n"
        "\"Env\"=hex(2):25,00,48,00,00,00\n";
    // Opens with a blank line and a comment and holds a key under each hive; the
    // HKEY_LOCAL_MACHINE section inside the user file must also survive a rewrite.
    const std::string body =
        "\n"
        "; exported by hand\n"
        "[HKEY_CURRENT_USER\\Software\\Vestrel Software\\Harbrook]\n"
        "\"Path\"=\"C:\\\\Tools\"\n"
        "\"Count\"=dword:0000001F\n" +
        hexLines +
        "\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
        "\"Kept\"=\"yes\"\n";
    // The same body under two headers and encodings; both must be rewritten with the version 5.00
    // header, even the REGEDIT4 one.
    const HandFile files[] = {
        {"utf16le bom crlf", Utf16le(WithCrlf("Windows Registry Editor Version 5.00\n" + body))},
        {"regedit4 crlf", WithCrlf("REGEDIT4\n" + body)},
    };
    for (const HandFile& file : files) {
        SCOPED_TRACE(file.label);
        PlaceUserFile(file.bytes);
        EXPECT_EQ(RegGetText(Hive::CurrentUser, kProduct, "path"), "C:\\Tools");
        // dword data is hex, so 0000001F reads as 31.
        EXPECT_EQ(RegGetNumber(Hive::CurrentUser, kProduct, "count"), 31u);
        const std::optional<RegValue> blob = RegGetValue(Hive::CurrentUser, kProduct, "Blob");
        ASSERT_TRUE(blob.has_value());
        // Hex data comes back as RegRawValue, neither text nor number.
        EXPECT_TRUE(std::holds_alternative<RegRawValue>(*blob));

        ASSERT_TRUE(RegSetText(Hive::CurrentUser, kProduct, "Added", "new"));
        const std::string rewritten = ReadBytes(userFile_);
        EXPECT_EQ(rewritten.rfind("Windows Registry Editor Version 5.00\n\n", 0), 0u);
        // These searches use single-byte strings with LF endings, so the rewrite must be plain LF
        // text even when the input was UTF-16LE with CRLF.
        EXPECT_NE(rewritten.find(hexLines + "\"Added\"=\"new\"\n"), std::string::npos) << rewritten;
        EXPECT_NE(rewritten.find("; exported by hand\n"), std::string::npos);
        EXPECT_NE(rewritten.find("[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"Kept\"=\"yes\"\n"),
                  std::string::npos);
        EXPECT_FALSE(fs::exists(userFile_ + ".bad")) << "nothing was lost, so nothing is kept";
        EXPECT_EQ(RegGetText(Hive::CurrentUser, kProduct, "Path"), "C:\\Tools");
    }
}

TEST_F(RegistryStore, UnreadableFileReadsAsEmptyAndIsKeptAsBadOnTheNextWrite) {
    // 4096 pseudo-random bytes from a fixed seed, so the same garbage on every run.
    std::string garbage(4096, '\0');
    std::mt19937 random(7);
    for (char& c : garbage) {
        c = static_cast<char>(random());
    }
    const HandFile files[] = {
        {"binary garbage", garbage},
        {"no header", "[HKEY_CURRENT_USER\\Software]\n\"v\"=\"1\"\n"},
    };
    for (const HandFile& file : files) {
        SCOPED_TRACE(file.label);
        // Drops the previous variant's copy so the check below sees only this variant's.
        fs::remove(userFile_ + ".bad");
        PlaceUserFile(file.bytes);
        // An unrecognised file reads as an empty hive rather than as an error.
        EXPECT_FALSE(RegKeyExists(Hive::CurrentUser, "Software"));
        EXPECT_EQ(RegEnumSubkeys(Hive::CurrentUser, ""), std::vector<std::string>{});
        EXPECT_EQ(ReadBytes(userFile_), file.bytes) << "reading never rewrites";

        // The first write keeps the original bytes as .bad, and the new file parses with nothing
        // lost.
        ASSERT_TRUE(RegSetNumber(Hive::CurrentUser, kProduct, "n", 5));
        EXPECT_EQ(ReadBytes(userFile_ + ".bad"), file.bytes);
        const RegParseResult now = ParseRegFile(ReadBytes(userFile_));
        EXPECT_FALSE(now.Lossy());
        EXPECT_EQ(RegGetNumber(Hive::CurrentUser, kProduct, "n"), 5u);
    }

    // A readable file with a line we skip loses that line on a rewrite: it is kept too.
    fs::remove(userFile_ + ".bad");
    // The "bad"=what line is skipped when parsed, so the file is readable but lossy.
    const std::string partly = "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"good\"=\"1\"\n\"bad\"=what\n";
    PlaceUserFile(partly);
    EXPECT_EQ(RegGetText(Hive::CurrentUser, "K", "good"), "1");
    ASSERT_TRUE(RegSetText(Hive::CurrentUser, "K", "more", "2"));
    EXPECT_EQ(ReadBytes(userFile_ + ".bad"), partly);
    EXPECT_EQ(RegGetText(Hive::CurrentUser, "K", "good"), "1");

    // Once the file is clean again, later writes leave the kept copy alone.
    WriteBytes(userFile_ + ".bad", "kept");
    ASSERT_TRUE(RegSetText(Hive::CurrentUser, "K", "more", "3"));
    EXPECT_EQ(ReadBytes(userFile_ + ".bad"), "kept");
}

TEST_F(RegistryStore, FailedWriteLeavesFileAndReadsIntact) {
    ASSERT_TRUE(RegSetText(Hive::CurrentUser, kProduct, "v", "old"));
    const std::string before = ReadBytes(userFile_);

    // The temporary file's name is taken by a folder: the write cannot happen.
    fs::create_directory(userFile_ + ".tmp");
    EXPECT_FALSE(RegSetText(Hive::CurrentUser, kProduct, "v", "new"));
    // The failed write leaves both the file and the values read from it unchanged.
    EXPECT_EQ(ReadBytes(userFile_), before);
    EXPECT_EQ(RegGetText(Hive::CurrentUser, kProduct, "v"), "old");

    // The lock was given back: the next writer gets through.
    fs::remove(userFile_ + ".tmp");
    EXPECT_TRUE(RegSetText(Hive::CurrentUser, kProduct, "v", "new"));
    EXPECT_EQ(RegGetText(Hive::CurrentUser, kProduct, "v"), "new");

    // A folder that cannot be made fails the write, never the process.
    WriteBytes(folder_ + "/plain", "a file, not a folder");
    ::setenv("HARBROOK_MACHINE_REG", (folder_ + "/plain/sub/machine.reg").c_str(), 1);
    // plain is a file, so the machine hive's folders cannot be made and both writes return false.
    EXPECT_FALSE(RegSetNumber(Hive::LocalMachine, kProduct, "n", 1));
    EXPECT_FALSE(RegCreateKey(Hive::LocalMachine, kProduct));
    // Nothing was written, so the value reads as absent.
    EXPECT_EQ(RegGetNumber(Hive::LocalMachine, kProduct, "n"), std::nullopt);
}

TEST_F(RegistryStore, HiveFilesFollowTheEnvironmentAtEachCall) {
    ::unsetenv("HARBROOK_USER_REG");
    ::unsetenv("HARBROOK_MACHINE_REG");
    ::setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    // Without the overrides, the user hive falls back to XDG_CONFIG_HOME and the machine hive to a
    // fixed path under /etc.
    EXPECT_EQ(RegHiveFile(Hive::CurrentUser), folder_ + "/config/harbrook/user.reg");
    EXPECT_EQ(RegHiveFile(Hive::LocalMachine), "/etc/harbrook/machine.reg");
    ASSERT_TRUE(RegSetText(Hive::CurrentUser, kProduct, "v", "xdg"));
    EXPECT_TRUE(fs::exists(folder_ + "/config/harbrook/user.reg")) << "missing folders are made";

    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", (folder_ + "/home").c_str(), 1);
    // With XDG_CONFIG_HOME unset, HOME/.config is used instead; that file was never written, so v
    // reads as absent.
    EXPECT_EQ(RegHiveFile(Hive::CurrentUser), folder_ + "/home/.config/harbrook/user.reg");
    EXPECT_EQ(RegGetText(Hive::CurrentUser, kProduct, "v"), std::nullopt);

    ::setenv("HARBROOK_USER_REG", userFile_.c_str(), 1);
    ::setenv("HARBROOK_MACHINE_REG", machineFile_.c_str(), 1);
    // The overrides are back, so this writes machineFile_, and the user hive, now userFile_, never
    // held v.
    ASSERT_TRUE(RegSetText(Hive::LocalMachine, kProduct, "v", "machine"));
    EXPECT_EQ(RegGetText(Hive::CurrentUser, kProduct, "v"), std::nullopt);
    EXPECT_NE(
        ReadBytes(machineFile_).find("[HKEY_LOCAL_MACHINE\\Software\\Vestrel Software\\Harbrook]"),
        std::string::npos);
    ::setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    ::unsetenv("HARBROOK_USER_REG");
    // Dropping only the user override points the user hive back at the XDG file written first, so
    // its value is read again.
    EXPECT_EQ(RegGetText(Hive::CurrentUser, kProduct, "v"), "xdg");
}

TEST_F(RegistryStore, ThreadsWritingAtOnceLoseNothing) {
    // Four threads each write 15 distinct names, so 60 values must remain.
    constexpr int kThreads = 4;
    constexpr int kWrites = 15;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kWrites; ++i) {
                const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i);
                // Results are ignored here; the reads and enumerations only add contention, and
                // the final loop checks each write.
                RegSetNumber(Hive::CurrentUser, kProduct, name, static_cast<uint32_t>(i));
                RegGetNumber(Hive::CurrentUser, kProduct, name);
                RegEnumValues(Hive::CurrentUser, kProduct);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i);
            EXPECT_EQ(RegGetNumber(Hive::CurrentUser, kProduct, name), static_cast<uint32_t>(i))
                << name;
        }
    }
}

// A forked child that is killed when the test is done with it.
class Child {
  public:
    // Forks when constructed; the child runs body and leaves through _exit, so it never returns
    // into the test framework. A failed fork leaves pid_ at -1, which started() reports.
    explicit Child(const std::function<int()>& body) : pid_(::fork()) {
        if (pid_ == 0) {
            ::_exit(body());
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    // Kills and reaps any child still running, so an early assertion failure leaves no writer
    // behind.
    ~Child() { Kill(); }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // The child's exit code, or -1 when it did not exit normally.
    int Wait() {
        int status = 0;
        // Retries waitpid while a signal interrupts it.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Marks the child as reaped, so Kill and the destructor do not signal or wait on it again.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // SIGKILL then Wait reaps the child; does nothing once Wait has run or if the fork failed.
    void Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }

  private:
    pid_t pid_;
};

// Children block on it until the parent closes it, so they start together.
class StartGate {
  public:
    // started_ records whether pipe succeeded; ok() reports it.
    StartGate() { started_ = ::pipe(fds_) == 0; }
    StartGate(const StartGate&) = delete;
    StartGate& operator=(const StartGate&) = delete;
    // Opening before closing the read end releases any child still waiting, even when the test
    // ends early.
    ~StartGate() {
        Open();
        CloseFd(fds_[0]);
    }

    bool ok() const { return started_; }
    // Runs in the child: it closes its copy of the write end, then blocks in read. Nothing is ever
    // written, so read returns end-of-file only once every write end is closed.
    void WaitInChild() {
        CloseFd(fds_[1]);
        char c;
        while (::read(fds_[0], &c, 1) < 0 && errno == EINTR) {
        }
    }
    // Closing the parent's write end is the signal; the children closed their own copies, so this
    // is the last one.
    void Open() { CloseFd(fds_[1]); }

  private:
    // Takes the descriptor by reference and sets it to -1, so a second close, as from Open then
    // the destructor, does nothing.
    static void CloseFd(int& fd) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
    int fds_[2] = {-1, -1};
    bool started_ = false;
};

TEST_F(RegistryProcesses, WriteByAnotherProcessIsSeenByTheNextRead) {
    // Gives the first value the same length as every later one.
    ASSERT_TRUE(RegSetText(Hive::CurrentUser, kProduct, "v", "round-00"));
    for (int round = 1; round <= 6; ++round) {
        // Let our copy grow old, so that only a changed file can make us read again.
        if (round % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
        }
        // The parent reads first, so it holds the previous round's value before the child changes
        // the file.
        ASSERT_EQ(RegGetText(Hive::CurrentUser, kProduct, "v"),
                  "round-0" + std::to_string(round - 1));
        char value[16];
        std::snprintf(value, sizeof value, "round-%02d", round);  // same size every time
        // The child writes through its own forked memory and exits 0 only when the write succeeds.
        Child writer([&] { return RegSetText(Hive::CurrentUser, kProduct, "v", value) ? 0 : 1; });
        ASSERT_TRUE(writer.started());
        ASSERT_EQ(writer.Wait(), 0);
        EXPECT_EQ(RegGetText(Hive::CurrentUser, kProduct, "v"), std::string(value));
    }

    // Removing the whole Software tree from another process must also be seen on the next read.
    Child remover([] { return RegDeleteTree(Hive::CurrentUser, "Software") ? 0 : 1; });
    ASSERT_EQ(remover.Wait(), 0);
    EXPECT_FALSE(RegKeyExists(Hive::CurrentUser, kProduct));
}

TEST_F(RegistryProcesses, ConcurrentWritersLoseNoUpdate) {
    constexpr int kWrites = 40;
    StartGate gate;
    ASSERT_TRUE(gate.ok());
    // Builds one child body per name; who is captured by value, so each child keeps its own
    // string.
    auto writer = [&](const std::string& who) {
        return [&gate, who] {
            // Both children block here until gate.Open, so their writes overlap.
            gate.WaitInChild();
            for (int i = 0; i < kWrites; ++i) {
                // A fresh name each time: any write lost to the other process shows.
                if (!RegSetNumber(Hive::CurrentUser, kProduct, who + std::to_string(i),
                                  static_cast<uint32_t>(i)) ||
                    !RegSetNumber(Hive::CurrentUser, kProduct, who, static_cast<uint32_t>(i))) {
                    return 1;
                }
            }
            return 0;
        };
    };
    // Both forks happen before the gate opens; each child inherits the write end and closes its
    // own copy.
    Child a(writer("a"));
    Child b(writer("b"));
    ASSERT_TRUE(a.started() && b.started());
    gate.Open();
    EXPECT_EQ(a.Wait(), 0);
    EXPECT_EQ(b.Wait(), 0);

    // The last value written to each shared name is kWrites - 1, which is 39.
    EXPECT_EQ(RegGetNumber(Hive::CurrentUser, kProduct, "a"), uint32_t{kWrites - 1});
    EXPECT_EQ(RegGetNumber(Hive::CurrentUser, kProduct, "b"), uint32_t{kWrites - 1});
    int missing = 0;
    for (int i = 0; i < kWrites; ++i) {
        for (const char* who : {"a", "b"}) {
            if (RegGetNumber(Hive::CurrentUser, kProduct, who + std::to_string(i)) !=
                static_cast<uint32_t>(i)) {
                ++missing;
            }
        }
    }
    EXPECT_EQ(missing, 0);
    // 40 distinct names per writer plus the shared names a and b, giving 82 values.
    EXPECT_EQ(RegEnumValues(Hive::CurrentUser, kProduct)->size(), 2u * kWrites + 2u);
}

// Large, distinct and self-describing: a torn or mixed value cannot pass for one.
std::string BigValue(int k) {
    const std::string tag = std::to_string(k);
    // For k = 3 this is "v3:", then 300000 'd's, then ":3"; the fill letter and both tags follow
    // from k, so the expected value can be rebuilt from the leading number.
    return "v" + tag + ":" + std::string(300'000, static_cast<char>('a' + k % 26)) + ":" + tag;
}

// What a reader can see of the file and of a temporary beside it, without reading.
std::string Glimpse(const std::string& file) {
    // Joins inode, size and modification time of the file and of file.tmp, leaving an empty field
    // for a path that is missing; a change shows one of them was created, replaced or written.
    std::string seen;
    for (const std::string& path : {file, file + ".tmp"}) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            seen += std::to_string(st.st_ino) + "/" + std::to_string(st.st_size) + "/" +
                    std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
        }
        seen += ";";
    }
    return seen;
}

TEST_F(RegistryProcesses, KilledWriterLeavesTheOldOrTheNewFile) {
    // Starts from a complete value, so the read below finds one even if a kill lands before any
    // write.
    ASSERT_TRUE(RegSetText(Hive::CurrentUser, kProduct, "big", BigValue(0)));
    constexpr int kRounds = 20;
    int interrupted = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string before = Glimpse(userFile_);
        Child writer([round] {
            // Starting at round * 100000 + 1 keeps values distinct across rounds; the loop ends
            // only when the parent kills the child.
            for (int k = round * 100'000 + 1;; ++k) {
                RegSetText(Hive::CurrentUser, kProduct, "big", BigValue(k));
            }
            return 0;
        });
        ASSERT_TRUE(writer.started());
        if (round % 2 == 0) {
            // Anywhere in the writer's life: reading, parsing, writing or between writes.
            std::this_thread::sleep_for(std::chrono::microseconds(300 + (round * 7919) % 30'000));
        } else {
            // Just after the writer starts to put bytes on disk, wherever it puts them.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Busy-waits until the file or its temporary changes, for at most ten seconds.
            while (Glimpse(userFile_) == before && std::chrono::steady_clock::now() < giveUp) {
            }
            // Then waits a further 0 to 399 microseconds; round 1 waits 37.
            std::this_thread::sleep_for(std::chrono::microseconds((round * 37) % 400));
        }
        writer.Kill();
        // A leftover temporary only counts toward the report; the checks below must pass either
        // way.
        if (fs::exists(userFile_ + ".tmp")) {
            ++interrupted;
        }

        // The file itself must parse with no skipped line, whether the kill came before or after
        // the replace.
        const RegParseResult parsed = ParseRegFile(ReadBytes(userFile_));
        ASSERT_TRUE(parsed.recognised);
        ASSERT_EQ(parsed.skippedLines, 0u);
        const std::optional<std::string> value = RegGetText(Hive::CurrentUser, kProduct, "big");
        ASSERT_TRUE(value.has_value());
        ASSERT_GT(value->size(), 2u);
        // atoi reads the number after the leading v and stops at the colon, which gives the k that
        // an intact value must match exactly.
        const int k = std::atoi(value->c_str() + 1);
        EXPECT_TRUE(*value == BigValue(k)) << "torn value, " << value->size() << " bytes";
    }
    EXPECT_FALSE(fs::exists(userFile_ + ".bad")) << "no writer ever met a torn file";
    std::cout << "[ info ] " << interrupted << " of " << kRounds
              << " kills left a half-written temporary file\n";
}

}  // namespace
}  // namespace harbrook::platform
