#pragma once
// The one way the program reads a file it did not make (the location table, the maps, the world
// outlines, the flags, the logo, the fonts, the settings) and the one way it writes a file the
// user named (an export, --output) or one of its own (a cached download).
//
// Reading: a plain file only (a link to one is followed), opened without waiting (a pipe with no
// writer would block), never more than the cap its kind sets, read through a buffer that never
// grows past that cap (a device that never ends, or a file that grows while read, is cut off).
//
// Writing: over a plain file or a new name, atomically (a temporary file beside it, renamed over
// it when complete: a failed write leaves the old file as it was); into a character device or a
// pipe, straight (as any tool that takes an output file does: /dev/null stays a device); the
// standard output or error by their names, into the stream as it is (appending where it
// appends); anything else is refused.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace soffiora {

// Why a file could not be read.
enum class FileProblem {
    not_regular, // a folder, a device, a pipe: only a plain file is opened
    too_large,   // over the cap of its kind
    unreadable,  // opening or reading failed; the reason says why
};

// A file's bytes, in memory that is never cleared first (it is all written by the read).
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};

struct FileRead {
    bool ok = false;      // read whole (check_outside_file: it would be read)
    bool missing = false; // there is no file of that name
    FileProblem problem = FileProblem::unreadable; // when neither
    std::string reason;                            // the system's words for an unreadable file
    FileBytes bytes;
};

// The caps of the kinds of files read besides the location table (MAX_TABLE_BYTES) and the world
// outlines (WORLD_FILE_MAX_BYTES), each far above any real file of its kind.
// A country's map file is a few hundred kilobytes.
inline constexpr std::uintmax_t MAX_MAP_FILE_BYTES = std::uintmax_t{64} << 20;
// A flag is a few hundred bytes, the logo a few dozen kilobytes.
inline constexpr std::uintmax_t MAX_FLAG_FILE_BYTES = std::uintmax_t{1} << 20;
inline constexpr std::uintmax_t MAX_LOGO_FILE_BYTES = std::uintmax_t{16} << 20;
// A font file is a few hundred kilobytes; the largest families a few dozen megabytes.
inline constexpr std::uintmax_t MAX_FONT_FILE_BYTES = std::uintmax_t{64} << 20;
// The settings file is a few hundred bytes.
inline constexpr std::uintmax_t MAX_SETTINGS_FILE_BYTES = std::uintmax_t{1} << 20;

// The whole of a file of at most max_bytes, or why not. `path` is the name in the system's own
// bytes (QFile::encodeName of a QString path).
FileRead read_outside_file(const std::string& path, std::uintmax_t max_bytes);
// The same checks without reading the bytes: for a file another reader must open (the settings).
FileRead check_outside_file(const std::string& path, std::uintmax_t max_bytes);

// Whether a write into a pipe waits for a program to read it (the command line, as tools do) or
// fails at once when none does (the window and its workers never wait).
enum class PipeWait { for_reader, never };

// The standard stream a name stands for: 1 for "/dev/stdout", "/dev/fd/1" and "/proc/self/fd/1",
// 2 for the standard error's, 0 for any other name.
int standard_stream_of(std::string_view path);

// Writes the bytes under `path` as told above. Returns "" when they went through, else why not:
// the system's words, or a sentence for a name that is not written to.
std::string write_outside_file(const std::string& path, std::string_view bytes,
                               PipeWait wait = PipeWait::never);

// Adds the bytes at the end of a file (a log), made when missing: a plain file, a character device
// or a pipe a program reads; never waits for a reader. Returns "" or why not, as above.
std::string append_outside_file(const std::string& path, std::string_view bytes);

// What write_outside_file answers for a name it will not write to (a folder, a block device, a
// socket), in the language in use.
std::string not_writable_kind();
// ... and for a pipe no program reads, when it does not wait.
std::string pipe_without_reader();

} // namespace soffiora
