/*
 * Makes texts fit for a terminal and carries them to the standard streams, checking how each write
 * went. A command's finished texts enter at write_outputs and pass through write_output and
 * write_error down to write_stream. A failed standard output becomes an error text and EXIT_FAILED
 * on the way, while a failed standard error is dropped.
 */
#include "commands/command_output.h"

#include "online/debug_log.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace soffiora {

namespace {
// The texts of this file, in the language the program speaks.
struct CommandOutputTexts {
    Q_DECLARE_TR_FUNCTIONS(CommandOutputTexts)
};

bool is_control(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

constexpr qsizetype QUOTED_CHARACTERS = 100;

} // namespace

bool has_control_characters(const QString& text) {
    for (const QChar c : text)
        if (is_control(c.unicode()))
            return true;
    return false;
}

QString printable(const QString& text) {
    return has_control_characters(text) ? escaped_controls(text) : text;
}

QString quoted(const QString& value) {
    if (value.size() <= QUOTED_CHARACTERS)
        return QLatin1Char('"') + printable(value) + QLatin1Char('"');
    // Not between the halves of a surrogate pair.
    qsizetype cut = QUOTED_CHARACTERS;
    // With the cut at 100, index 99 is the last unit kept; a high surrogate there has its partner
    // at index 100, so 99 units are kept instead.
    if (value[cut - 1].isHighSurrogate())
        --cut;
    return QLatin1Char('"') + printable(value.left(cut)) + QStringLiteral("…\"");
}

QString quoted_path(const QString& path) {
    return QLatin1Char('"') + printable(path) + QLatin1Char('"');
}

QString help_hint() {
    return CommandOutputTexts::tr("Usa \"soffiora --help\" per l'elenco delle opzioni.");
}

QString error_text(const QString& message, const QString& hint) {
    QString text = QStringLiteral("soffiora: ") + message + QLatin1Char('\n');
    if (!hint.isEmpty())
        text += hint + QLatin1Char('\n');
    return text;
}

QString write_stream(std::FILE* stream, const QByteArray& bytes) {
    // stdio leaves errno alone on success, so an old value would otherwise explain a short write
    // that set none.
    errno = 0;
    const size_t size = size_t(bytes.size());
    const bool written = std::fwrite(bytes.constData(), 1, size, stream) == size;
    // fwrite may only fill the buffer, so a full disk can first show here; the flush runs even
    // after a short write.
    const bool flushed = std::fflush(stream) == 0;
    if (written && flushed)
        return {};
    const int error = errno;
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                      : CommandOutputTexts::tr("scrittura incompleta");
}

int write_output(const QString& text, int status) {
    const QString failure = write_stream(stdout, text.toUtf8());
    if (failure.isEmpty())
        return status;
    return write_error(
        error_text(CommandOutputTexts::tr("errore di scrittura: standard output: %1").arg(failure)),
        EXIT_FAILED);
}

int write_error(const QString& text, int status) {
    write_stream(stderr, text.toUtf8()); // nowhere left to say that this failed
    return status;
}

int write_outputs(const QString& out, const QString& err, int status) {
    // Output goes first because its failure replaces the status, which write_error then hands
    // through unchanged.
    if (!out.isEmpty())
        status = write_output(out, status);
    if (!err.isEmpty())
        status = write_error(err, status);
    return status;
}

void hold_closed_standard_streams() {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        // errno is looked at only after fcntl has returned -1; a descriptor that is open is left
        // as it is.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open() takes the lowest free number: this one, unless standard input is closed too.
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

} // namespace soffiora
