#include "model/outside_file.h"

#include "model/translate.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace soffiora {

namespace {

struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

FileRead failed(FileProblem problem, int error = 0) {
    FileRead read;
    read.problem = problem;
    read.reason = error != 0 ? std::strerror(error) : "";
    return read;
}

// Opens a file to read once it has passed every check that needs no read; the descriptor is
// -1 with `result` saying why when it does not pass.
Descriptor open_checked(const std::string& path, std::uintmax_t max_bytes, FileRead& result,
                        struct stat& info) {
    // A device or pipe is refused before it is opened; the check after opening covers a file
    // swapped in between.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        result = failed(FileProblem::not_regular);
        return Descriptor{};
    }
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0) {
        const int error = errno;
        result = failed(FileProblem::unreadable, error);
        result.missing = error == ENOENT;
        return file;
    }
    if (::fstat(file.fd, &info) != 0) {
        result = failed(FileProblem::unreadable, errno);
        return Descriptor{};
    }
    if (!S_ISREG(info.st_mode)) {
        result = failed(FileProblem::not_regular);
        return Descriptor{};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
        result = failed(FileProblem::too_large);
        return Descriptor{};
    }
    result.ok = true;
    return file;
}

// Writes the whole of the bytes to a descriptor; 0 when done, else the error.
int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// `text` with its one `placeholder` replaced by `value`.
std::string with_value(std::string text, std::string_view placeholder, const std::string& value) {
    if (const std::size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

// Why a write failed, in the language the program speaks (the system's words may be in
// another); `path`, when given, names the file whose folder is missing.
std::string error_words(int error, std::string_view path = {}) {
    switch (error) {
    case ENOENT: {
        if (path.empty())
            return model_translate("OutsideFile", "file o cartella inesistente");
        const std::size_t slash = path.rfind('/');
        const std::string folder =
            slash == std::string_view::npos ? "." : std::string(path.substr(0, slash ? slash : 1));
        return with_value(model_translate("OutsideFile", "la cartella {folder} non esiste"),
                          "{folder}", folder);
    }
    case EACCES:
    case EPERM:
        return model_translate("OutsideFile", "permesso negato");
    case ENOSPC:
    case EDQUOT:
        return model_translate("OutsideFile", "spazio esaurito sul disco");
    case EISDIR:
        return model_translate("OutsideFile", "è una cartella, non un file");
    case ENOTDIR:
        return model_translate("OutsideFile", "una parte del percorso non è una cartella");
    case EROFS:
        return model_translate("OutsideFile", "il disco è di sola lettura");
    case EPIPE:
        return model_translate("OutsideFile", "chi leggeva l'uscita l'ha chiusa");
    case EIO:
        return model_translate("OutsideFile", "errore di lettura o scrittura del dispositivo");
    case ENAMETOOLONG:
        return model_translate("OutsideFile", "nome troppo lungo");
    case ELOOP:
        return model_translate("OutsideFile", "troppi collegamenti simbolici");
    case EMFILE:
    case ENFILE:
        return model_translate("OutsideFile", "troppi file aperti");
    default:
        return with_value(
            model_translate("OutsideFile", "scrittura non riuscita (errore {number})"), "{number}",
            std::to_string(error));
    }
}

// The name a chain of links ends at (the name itself when it is none); a name past too many
// links stays as it is, and the write then fails with the system's words.
std::string final_name(const std::string& path) {
    std::string name = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return name;
        std::string target(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 256, '\0');
        const ssize_t n = ::readlink(name.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size())
            return name;
        target.resize(static_cast<std::size_t>(n));
        if (target.empty() || target.front() != '/') {
            const std::size_t slash = name.rfind('/');
            if (slash != std::string::npos)
                target = name.substr(0, slash + 1) + target;
        }
        name = std::move(target);
    }
    return path;
}

// A new, unused name beside the file, opened for writing with the mode a new file gets (the
// umask applied by the system).
Descriptor create_temporary(const std::string& beside, std::string& name) {
    static std::atomic<unsigned> counter{0};
    const auto clock = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%ld.%llx.%u.tmp", static_cast<long>(::getpid()),
                      clock, counter.fetch_add(1));
        name = beside + suffix;
        Descriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                             0666));
        if (fd.fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return Descriptor{};
}

std::string write_atomically(const std::string& name, std::string_view bytes,
                             const struct stat* existing) {
    std::string temporary;
    Descriptor fd = create_temporary(name, temporary);
    if (fd.fd < 0)
        return error_words(errno, name);
    int error = write_all(fd.fd, bytes);
    // The file it replaces keeps its permissions.
    if (error == 0 && existing && ::fchmod(fd.fd, existing->st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd.fd) != 0)
        error = errno;
    const int descriptor = fd.fd;
    fd.fd = -1;
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), name.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error_words(error);
    }
    return {};
}

std::string write_straight(const std::string& name, std::string_view bytes, PipeWait wait,
                           bool pipe) {
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY |
                      (pipe && wait == PipeWait::never ? O_NONBLOCK : 0);
    Descriptor fd;
    do
        fd.fd = ::open(name.c_str(), flags);
    while (fd.fd < 0 && errno == EINTR);
    if (fd.fd < 0)
        return errno == ENXIO && pipe ? pipe_without_reader() : error_words(errno);
    // A reader is there: the bytes go at the pace it reads them.
    if ((flags & O_NONBLOCK) != 0)
        ::fcntl(fd.fd, F_SETFL, ::fcntl(fd.fd, F_GETFL) & ~O_NONBLOCK);
    int error = write_all(fd.fd, bytes);
    const int descriptor = fd.fd;
    fd.fd = -1;
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    return error != 0 ? error_words(error) : std::string();
}

} // namespace

FileRead read_outside_file(const std::string& path, std::uintmax_t max_bytes) {
    FileRead result;
    struct stat info {};
    const Descriptor file = open_checked(path, max_bytes, result, info);
    if (file.fd < 0)
        return result;
    const std::size_t cap = static_cast<std::size_t>(
        std::min<std::uintmax_t>(max_bytes, std::numeric_limits<std::size_t>::max() - 1));
    // Exactly the size the file has, plus one byte to see it grow while being read.
    std::size_t room = static_cast<std::size_t>(info.st_size) + 1;
    FileBytes& text = result.bytes;
    text.data = std::make_unique_for_overwrite<char[]>(room);
    for (;;) {
        if (text.size == room) {
            if (room > cap)
                return failed(FileProblem::too_large);
            room = room > cap / 2 ? cap + 1 : std::min(room * 2, cap + 1);
            auto grown = std::make_unique_for_overwrite<char[]>(room);
            std::memcpy(grown.get(), text.data.get(), text.size);
            text.data = std::move(grown);
        }
        const ssize_t n = ::read(file.fd, text.data.get() + text.size, room - text.size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(FileProblem::unreadable, errno);
        if (n == 0)
            break;
        text.size += static_cast<std::size_t>(n);
    }
    if (text.size > cap)
        return failed(FileProblem::too_large);
    return result;
}

FileRead check_outside_file(const std::string& path, std::uintmax_t max_bytes) {
    FileRead result;
    struct stat info {};
    open_checked(path, max_bytes, result, info);
    return result;
}

int standard_stream_of(std::string_view path) {
    for (const int fd : {1, 2}) {
        const std::string n = std::to_string(fd);
        if (path == (fd == 1 ? "/dev/stdout" : "/dev/stderr") || path == "/dev/fd/" + n ||
            path == "/proc/self/fd/" + n)
            return fd;
    }
    return 0;
}

std::string write_outside_file(const std::string& path, std::string_view bytes, PipeWait wait) {
    // The stream as it is: a log opened for appending is appended to, not replaced.
    if (const int fd = standard_stream_of(path)) {
        std::fflush(fd == 1 ? stdout : stderr);
        const int error = write_all(fd, bytes);
        return error != 0 ? error_words(error) : std::string();
    }
    // A link is followed: the file it names is written, and the link stays.
    const std::string name = final_name(path);
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return error_words(errno);
        return write_atomically(name, bytes, nullptr);
    }
    if (S_ISREG(info.st_mode))
        return write_atomically(name, bytes, &info);
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))
        return write_straight(name, bytes, wait, S_ISFIFO(info.st_mode));
    return not_writable_kind();
}

std::string append_outside_file(const std::string& path, std::string_view bytes) {
    Descriptor fd;
    do
        fd.fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                       0666);
    while (fd.fd < 0 && errno == EINTR);
    if (fd.fd < 0)
        return errno == ENXIO ? pipe_without_reader() : error_words(errno);
    struct stat info {};
    if (::fstat(fd.fd, &info) != 0)
        return error_words(errno);
    if (!S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode) && !S_ISFIFO(info.st_mode))
        return not_writable_kind();
    ::fcntl(fd.fd, F_SETFL, ::fcntl(fd.fd, F_GETFL) & ~O_NONBLOCK);
    const int error = write_all(fd.fd, bytes);
    return error != 0 ? error_words(error) : std::string();
}

std::string not_writable_kind() {
    return model_translate("OutsideFile", "non è un file, un dispositivo a caratteri o una pipe");
}

std::string pipe_without_reader() {
    return model_translate("OutsideFile", "nessun programma legge dalla pipe");
}

} // namespace soffiora
