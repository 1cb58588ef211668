/*
 * Tests that read, check and write paths of many kinds: plain files, links, folders, pipes,
 * sockets, devices and the standard streams. Each test gets a fresh folder from the fixture, makes
 * the things it needs there with POSIX calls, then compares both the returned result and what is
 * left on disk. A write answers with a string, empty for success and a message in Italian
 * otherwise. Three of the four tests that write also list the folder at the end, so a stray
 * temporary file makes them fail.
 */
#include "model/outside_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace soffiora {
namespace {

namespace fs = std::filesystem;

class OutsideFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder_ = fs::path(::testing::TempDir()) /
                  ("soffiora-outside-" + std::to_string(::getpid()));
        // A run that was killed never reached TearDown, and process ids come round again, so old
        // leftovers go first.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }
    // A missing file gives the same empty string as an empty one, so compare with text that is not
    // empty.
    static std::string contents(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void put(const std::string& p, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the next line runs.
        std::ofstream(p, std::ios::binary) << text;
    }
    // A device node of the test's own (the null or full device's numbers), where the test may
    // make one: only as root, and only where the folder's file system lets devices open.
    bool make_device(const std::string& p, unsigned minor) const {
        if (::geteuid() != 0 || ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0)
            return false;
        // On a file system mounted without devices mknod may work and the open still fail, so only
        // a trial open tells whether the node is usable.
        const int fd = ::open(p.c_str(), O_WRONLY);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }
    // Whatever is in the folder besides the named files: a temporary file left behind.
    std::vector<std::string> others(const std::vector<std::string>& names) const {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            // A listed name that is absent goes unnoticed: this finds extra files, not lost ones.
            if (std::find(names.begin(), names.end(), name) == names.end())
                left.push_back(name);
        }
        return left;
    }

    fs::path folder_;
};

// Every case sits at the same path and is read with a cap of 3 bytes: "abc" just fits, "abcd" is
// one byte over.
TEST_F(OutsideFile, ReadsOnlyAPlainFileUpToItsCap) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool ok;
        // Set only when nothing has that name. A link to itself is unreadable too, but not
        // missing.
        bool missing;
        FileProblem problem;
    };
    const std::vector<Case> cases = {
        {"plain file", [](const auto& p) { put(p, "abc"); }, true, false, {}},
        {"link to a plain file",
         [this](const auto& p) {
             put(path("target"), "abc");
             // The target is relative, so it is looked up from the link's own folder, where the
             // file was just put.
             fs::create_symlink("target", p);
         },
         true, false, {}},
        {"missing", [](const auto&) {}, false, true, FileProblem::unreadable},
        {"folder", [](const auto& p) { fs::create_directory(p); }, false, false,
         FileProblem::not_regular},
        // Nobody writes to it: an ordinary open would wait for ever.
        {"pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false, false,
         FileProblem::not_regular},
        {"endless device", [](const auto& p) { fs::create_symlink("/dev/zero", p); }, false,
         false, FileProblem::not_regular},
        {"over the cap", [](const auto& p) { put(p, "abcd"); }, false, false,
         FileProblem::too_large},
        {"link to itself", [](const auto& p) { fs::create_symlink("thing", p); }, false, false,
         FileProblem::unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not for each case, and mkfifo and create_symlink
        // fail if the name is already taken.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const std::string p = path("thing");
        c.make(p);
        for (const FileRead& read : {read_outside_file(p, 3), check_outside_file(p, 3)}) {
            EXPECT_EQ(read.ok, c.ok);
            EXPECT_EQ(read.missing, c.missing);
            // The good rows carry an empty problem as a filler, so it is compared only for
            // failures.
            if (!c.ok) {
                EXPECT_EQ(read.problem, c.problem);
            }
        }
        const FileRead read = read_outside_file(p, 3);
        EXPECT_EQ(read.bytes.view(), c.ok ? "abc" : "");
        // The check gives the same verdict as the read but hands back no bytes, even for a good
        // file.
        EXPECT_EQ(check_outside_file(p, 3).bytes.size, 0u);
    }
    // Depends on the last case above: its link to itself is still in the folder. A row added after
    // it would change what is read here.
    EXPECT_FALSE(read_outside_file(path("thing"), 3).reason.empty()); // too many links
}

TEST_F(OutsideFile, WritesANewNameOrAPlainFileWholeAndNothingElse) {
    const std::string target = path("out.csv");
    EXPECT_EQ(write_outside_file(target, "one"), "");
    EXPECT_EQ(contents(target), "one");

    // A plain file is replaced, with its permissions.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    EXPECT_EQ(write_outside_file(target, "two"), "");
    EXPECT_EQ(contents(target), "two");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits. Under the common umask of 022 a file made anew would have
    // 0644, so 0640 shows that the old mode was kept.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A link stays a link: the file it names is written.
    fs::create_symlink("out.csv", path("link.csv"));
    EXPECT_EQ(write_outside_file(path("link.csv"), "three"), "");
    // Renaming a new file onto the link's path would pass the contents check through the link but
    // leave a plain file here, hence both checks.
    EXPECT_TRUE(fs::is_symlink(path("link.csv")));
    EXPECT_EQ(contents(target), "three");

    // A folder, and a socket, are neither replaced nor written into.
    fs::create_directory(path("folder"));
    EXPECT_EQ(write_outside_file(path("folder"), "x"), not_writable_kind());
    EXPECT_TRUE(fs::is_directory(path("folder")));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = path("socket");
    // A socket address holds only a short path, so under a long temporary folder this part is
    // skipped. The strict comparison leaves room for the closing zero.
    if (socket_path.size() < sizeof address.sun_path) {
        std::copy(socket_path.begin(), socket_path.end(), address.sun_path);
        ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(write_outside_file(socket_path, "x"), not_writable_kind());
        EXPECT_TRUE(fs::is_socket(socket_path));
    }
    ::close(sock);

    // A folder that is not there: said in the program's words, naming it, and nothing written.
    EXPECT_EQ(write_outside_file(path("none/out.csv"), "x"),
              "la cartella " + path("none") + " non esiste");
    EXPECT_EQ(others({"out.csv", "link.csv", "folder", "socket"}), std::vector<std::string>{});
}

TEST_F(OutsideFile, WritesStraightIntoAPipe) {
    const std::string pipe = path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // No reader: the window's writes never wait for one.
    EXPECT_EQ(write_outside_file(pipe, "x", PipeWait::never), pipe_without_reader());

    // Filled by the reader thread and looked at only after the join, so it needs no lock.
    std::string read;
    // Opening a pipe for reading blocks until a writer opens it, so the reader needs a thread of
    // its own. It reads until the writer closes its end.
    std::thread reader([&] {
        std::ifstream in(pipe, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        read = s.str();
    });
    // The command line's writes wait for the reader, as tools do.
    EXPECT_EQ(write_outside_file(pipe, "through the pipe", PipeWait::for_reader), "");
    reader.join();
    EXPECT_EQ(read, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(others({"pipe"}), std::vector<std::string>{});
}

TEST_F(OutsideFile, WritesStraightIntoACharacterDevice) {
    const std::string null_device = path("null"), full_device = path("full");
    if (!make_device(null_device, 3) || !make_device(full_device, 7))
        GTEST_SKIP() << "no device node can be made here";
    EXPECT_EQ(write_outside_file(null_device, "gone"), "");
    // The full device refuses every write with ENOSPC, which brings out the message for a full
    // disk without filling one.
    EXPECT_EQ(write_outside_file(full_device, "no room"), "spazio esaurito sul disco");
    // Had the write put a new file in place of the node, the name would now be a plain file.
    for (const std::string& device : {null_device, full_device})
        EXPECT_TRUE(fs::is_character_file(device)) << device;
    EXPECT_EQ(others({"null", "full"}), std::vector<std::string>{});
}

TEST_F(OutsideFile, NamesOfTheStandardStreamsWriteIntoTheStreamAsItIs) {
    struct Case {
        const char* name;
        int stream;
    };
    for (const Case c : {Case{"/dev/stdout", 1}, Case{"/dev/fd/1", 1}, Case{"/proc/self/fd/1", 1},
                         Case{"/dev/stderr", 2}, Case{"/dev/fd/2", 2}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(standard_stream_of(c.name), c.stream);
        // The stream appends to a log, as ">> log.txt" makes it do.
        const std::string log = path("log.txt");
        put(log, "before\n");
        // Text still buffered in stdio would otherwise come out after the switch and land in the
        // log.
        std::fflush(c.stream == 1 ? stdout : stderr);
        const int saved = ::dup(c.stream);
        const int appending = ::open(log.c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(appending, 0);
        ::dup2(appending, c.stream);
        ::close(appending);
        // The result is kept and compared only after the real stream is back, so that a failure
        // message does not go into the log.
        const std::string written = write_outside_file(c.name, "after\n");
        ::dup2(saved, c.stream);
        ::close(saved);
        EXPECT_EQ(written, "");
        // Both lines survive only if the write kept the stream's append mode. Written from offset
        // 0, the six bytes of "after\n" would cover "before".
        EXPECT_EQ(contents(log), "before\nafter\n");
    }
    // 0 means no standard stream. The whole name has to match: "/dev/stdout2" only begins like
    // one.
    for (const char* other : {"/dev/null", "-", "/dev/fd/3", "stdout", "/dev/stdout2"})
        EXPECT_EQ(standard_stream_of(other), 0) << other;
}

} // namespace
} // namespace soffiora
