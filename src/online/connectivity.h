#pragma once
// The connectivity probe: does the weather website answer?

#include <QUrl>

#include <atomic>

namespace soffiora {

// The pause between a probe's answer and the next probe.
inline constexpr int CONNECTIVITY_PERIOD_MS = 8000;

// Sends one GET to url without reading its body: as soon as the final status is known the
// request is aborted. True for a success status (redirects followed), false for any failure (no
// network, refused, TLS, error status, no status within timeout_ms). Waits: call it on a worker.
bool ping(const QUrl& url, int timeout_ms, const std::atomic<bool>* cancelled = nullptr);

} // namespace soffiora
