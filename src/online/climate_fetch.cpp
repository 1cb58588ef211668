/*
 * Downloads one place's climate in up to five blocking requests, made one after another, and can
 * keep the result in a cache file. A Fetch object carries the run: the search answer gives the
 * climate page, the page gives the chart addresses, and a step that cannot go on throws
 * OnlineError. fetch_online_wind_data turns the exception into a FetchFailure that names the step
 * from where_, so where_ must be set before the step it describes. fetch_or_reuse_climate asks the
 * cache file first and writes it only after a successful download.
 */
#include "online/climate_fetch.h"

#include "online/climate_cache.h"
#include "online/debug_log.h"
#include "online/http_client.h"

#include <QNetworkAccessManager>

namespace soffiora {
namespace {

// Addresses and slugs come from the network: keep them to one printable log line.
QString printable(const QString& text) {
    QString out = text;
    // Replaced one for one, so the length stays the same: "a\nb" becomes "a?b".
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return out;
}

// Tests for presence, not for zero: a latitude of 0.0 is logged as a number, only a missing one as
// "None".
QString optional_real(std::optional<double> value) {
    return value ? shortest_real_text(*value) : QStringLiteral("None");
}

class Fetch {
public:
    Fetch(const ClimateFetchArgs& args, const std::atomic<bool>* cancelled)
        : args_(args), cancelled_(cancelled) {}

    ClimateFetchData run() {
        log(QStringLiteral("Thread started for %1 (lat=%2, lon=%3)")
                .arg(args_.city_label, optional_real(args_.lat), optional_real(args_.lon)));

        // A slug from the caller skips request 1, so the step numbers in where_ then begin at 2.
        const QString slug = args_.slug.isEmpty() ? search_slug() : args_.slug;
        if (!args_.slug.isEmpty())
            log(QStringLiteral("Slug from the place search: %1").arg(printable(slug)));

        where_ = "climate page (request 2)";
        const std::optional<QUrl> page_url = climate_page_url(args_.base_url, slug);
        // Slugs from the caller and from the search both pass this check, before request 2 is
        // sent.
        if (!page_url)
            throw OnlineError(QStringLiteral("UnsafeAddress"),
                              QStringLiteral("slug is not a path on the weather site: %1")
                                  .arg(printable(slug)));
        log(QStringLiteral("Climate URL: %1").arg(page_url->toString(QUrl::FullyEncoded)));
        const std::optional<QString> html = decode_utf8(get(*page_url));
        // DataError is the kind that FetchFailure::unusable() looks for: the site answered, but
        // with something that cannot be used.
        if (!html)
            throw OnlineError(QStringLiteral("DataError"),
                              QStringLiteral("climate page is not UTF-8 text"));
        // Counts code points; QString::size() would count a character outside the basic plane as
        // two.
        log(QStringLiteral("Loaded HTML (len=%1)").arg(html->toUcs4().size()));

        where_ = "chart addresses";
        const auto speeds_address = find_chart_address(*html, ClimateChart::wind_speeds);
        const auto rose_address = find_chart_address(*html, ClimateChart::wind_rose);
        if (!speeds_address || !rose_address)
            throw OnlineError(QStringLiteral("LookupError"),
                              QStringLiteral("Chart data endpoints not found in HTML"));
        // Both addresses are checked before either is requested, so a bad rose address fails the
        // run before request 3.
        const QUrl speeds_url = chart_url(*speeds_address);
        const QUrl rose_url = chart_url(*rose_address);
        log(QStringLiteral("Speeds API URL: %1").arg(speeds_url.toString(QUrl::FullyEncoded)));
        log(QStringLiteral("Rose API URL: %1").arg(rose_url.toString(QUrl::FullyEncoded)));

        where_ = "wind speeds chart (request 3)";
        const ClimateChartData speeds = parse_chart_json(get(speeds_url));
        log(QStringLiteral("Loaded Speeds JSON"));
        where_ = "wind rose chart (request 4)";
        const ClimateChartData rose = parse_chart_json(get(rose_url));
        log(QStringLiteral("Loaded Rose JSON"));

        std::optional<ClimateChartData> clouds;
        where_ = "cloud cover chart (request 5)";
        if (const auto clouds_address = find_chart_address(*html, ClimateChart::cloud_coverage)) {
            // The cloud chart is optional: its failure only costs the downloaded day types.
            try {
                const QUrl clouds_url = chart_url(*clouds_address);
                log(QStringLiteral("Clouds API URL: %1")
                        .arg(clouds_url.toString(QUrl::FullyEncoded)));
                clouds = parse_chart_json(get(clouds_url));
                log(QStringLiteral("Loaded Clouds JSON"));
            } catch (const OnlineError& e) {
                // clouds is still empty here, because it is assigned only after both the download
                // and the parsing succeed. Exceptions other than OnlineError are not caught and
                // end the whole fetch.
                log(QStringLiteral("Error loading clouds: %1").arg(e.message()));
            }
        }

        // Without this, a bad wind figure found below would be reported as a failure of the cloud
        // chart request.
        where_ = "chart data";
        ClimateFetchData data;
        data.distribution = build_distribution(speeds);
        data.rose = build_rose(rose);
        data.solar = solar_from_clouds(clouds);
        // Absurd figures are no climate: the download has failed.
        std::optional<QString> problem = wind_speeds_problem(speeds);
        if (!problem)
            problem = wind_rose_problem(rose);
        // Checks run only until the first problem. A cloud chart that was read but holds
        // impossible days fails the whole fetch, while a chart that never came does not.
        if (!problem && data.solar)
            problem = solar_days_problem(*data.solar);
        if (problem)
            throw OnlineError(QStringLiteral("DataError"),
                              QStringLiteral("unusable chart data: %1").arg(*problem));
        data.downloaded = args_.today.isValid() ? args_.today : QDate::currentDate();
        log(QStringLiteral("Data parsed successfully. Posting back to main thread."));
        return data;
    }

    // Read after run() has thrown; where_ only ever points to string literals, so the pointer is
    // still valid.
    const char* where() const { return where_; }
    void log(const QString& message) const { log_msg(args_.log_path, args_.fetch_id, message); }

private:
    // Request 1 and the best match: the slug of the place's climate page.
    QString search_slug() {
        where_ = "place search (request 1)";
        // A label such as "Roma (RM)" is searched as "Roma".
        const QString name = search_name_from_label(args_.city_label);
        const QUrl search = search_url(args_.base_url, name);
        log(QStringLiteral("Search URL: %1").arg(printable(search.toString(QUrl::FullyEncoded))));
        const std::vector<SearchPlace> results = parse_search_results(get(search));
        log(QStringLiteral("Found %1 search results").arg(results.size()));
        // The best match is used as an index into results, so an empty list has to be turned away
        // first.
        if (results.empty())
            throw OnlineError(QStringLiteral("LookupError"),
                              QStringLiteral("City not found on Meteoblue search"));

        where_ = "best match";
        const SearchPlace& best = results[best_match_index(results, args_.lat, args_.lon)];
        log(QStringLiteral("Best match slug: %1")
                .arg(best.url ? printable(*best.url) : QStringLiteral("None")));
        // The best match is final: when it has no slug the fetch fails, and the next nearest place
        // is not tried.
        if (!best.url || best.url->isEmpty())
            throw OnlineError(QStringLiteral("LookupError"),
                              QStringLiteral("No URL slug for matching city"));
        return *best.url;
    }

    // One blocking request; a failed one ends the run as NetworkError, except for the cloud chart,
    // where run() catches it. The deadline counts for each request separately: with the default of
    // 20000 ms, five requests may take up to 100 seconds together.
    QByteArray get(const QUrl& url) {
        HttpRequest request{url, weather_site_headers(args_.base_url), args_.timeout_ms,
                            PAGE_BODY_CAP};
        request.deadline_ms = args_.deadline_ms;
        const HttpResponse response = http_get(nam_, request, cancelled_);
        if (!response.ok)
            throw OnlineError(QStringLiteral("NetworkError"), response.error);
        return response.body;
    }

    QUrl chart_url(const QString& captured) const {
        const std::optional<QUrl> url = chart_data_url(captured, args_.base_url);
        if (!url)
            throw OnlineError(QStringLiteral("UnsafeAddress"),
                              QStringLiteral("chart data address is not a web address with a "
                                             "host on %1: %2")
                                  .arg(QUrl(args_.base_url).scheme(), printable(captured)));
        return *url;
    }

    // A reference, not a copy: the caller's arguments must live until run() has returned.
    const ClimateFetchArgs& args_;
    const std::atomic<bool>* cancelled_;
    // Shared by the requests of one run, so Qt can reuse the connection. It belongs to the thread
    // that creates the Fetch, which must also be the one that calls run().
    QNetworkAccessManager nam_;
    const char* where_ = "start";
};

} // namespace

// The break plus four spaces is the form log_text() keeps as a continuation line; with another
// indent the break would be logged as a literal "\n".
QString failure_report(const FetchFailure& failure) {
    return QStringLiteral("%1: %2\n    during: %3")
        .arg(failure.kind, failure.message, failure.where);
}

Outcome<ClimateFetchData, FetchFailure> fetch_online_wind_data(const ClimateFetchArgs& args,
                                                               const std::atomic<bool>* cancelled) {
    // Declared outside the try block, so that the handlers can still ask it for the failed step
    // and write to its log.
    Fetch fetch(args, cancelled);
    FetchFailure failure;
    try {
        return fetch.run();
    } catch (const OnlineError& e) {
        failure = {e.kind(), e.message(), QString::fromLatin1(fetch.where())};
    } catch (const std::exception& e) {
        failure = {QStringLiteral("InternalError"), QString::fromLocal8Bit(e.what()),
                   QString::fromLatin1(fetch.where())};
    }
    // Has to come before the return, which moves failure away.
    fetch.log(QStringLiteral("ERROR: %1").arg(failure_report(failure)));
    return Outcome<ClimateFetchData, FetchFailure>::failure(std::move(failure));
}

Outcome<ClimateFetchData, FetchFailure> fetch_or_reuse_climate(const ClimateFetchArgs& args,
                                                               const std::atomic<bool>* cancelled) {
    const auto log = [&args](const QString& message) {
        log_msg(args.log_path, args.fetch_id, message);
    };
    const QDate today = args.today.isValid() ? args.today : QDate::currentDate();
    // The same key serves the read and the write below. The slug is not part of it, so a place is
    // looked up alike whether or not its search named the page.
    const QString key = climate_place_key(args.base_url, args.city_label, args.lat, args.lon);
    if (!args.cache_path.isEmpty()) {
        const CachedClimate cached = read_cached_climate(args.cache_path, key, today);
        // Only a fresh entry returns without touching the network; the other three states go on to
        // the download.
        switch (cached.state) {
        case CachedClimate::State::fresh:
            log(QStringLiteral("Climate from the cache, downloaded on %1")
                    .arg(cached.data.downloaded.toString(Qt::ISODate)));
            return cached.data;
        case CachedClimate::State::expired:
            log(QStringLiteral("Cached climate of %1 is older than %2 days: downloading again")
                    .arg(cached.data.downloaded.toString(Qt::ISODate))
                    .arg(CLIMATE_CACHE_DAYS));
            break;
        case CachedClimate::State::damaged:
            log(QStringLiteral("Cached climate removed, unusable: %1").arg(cached.problem));
            break;
        case CachedClimate::State::missing:
            break;
        }
    }
    Outcome<ClimateFetchData, FetchFailure> outcome = fetch_online_wind_data(args, cancelled);
    // A failed fetch writes nothing. A failed write is only logged, and the caller still gets the
    // downloaded climate.
    if (outcome && !args.cache_path.isEmpty()) {
        if (const QString error = write_cached_climate(args.cache_path, key, outcome.value());
            !error.isEmpty())
            log(QStringLiteral("Climate not cached: %1").arg(error));
    }
    return outcome;
}

} // namespace soffiora
