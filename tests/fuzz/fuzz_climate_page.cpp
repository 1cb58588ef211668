// The climate page and the addresses read from the network: any bytes in, decoded as the fetch
// decodes a page; out chart addresses that hold their chart's name and come out as addresses on
// the weather site's scheme with a host, and, for the page's first line taken as a search
// result's slug, a climate page address that stays on the weather site's climate path.
#include "fuzz_support.h"
#include "online/climate_data.h"
#include "online/http_client.h"

#include <cstdint>

namespace {

const QString BASE = QStringLiteral("https://weather.test");

void check_slug(const QString& slug) {
    const std::optional<QUrl> url = soffiora::climate_page_url(BASE, slug);
    if (!url)
        return;
    FUZZ_CHECK(soffiora::is_safe_slug(slug));
    FUZZ_CHECK(url->scheme() == QLatin1String("https"));
    FUZZ_CHECK(url->host() == QLatin1String("weather.test"));
    FUZZ_CHECK(url->port() == -1);
    FUZZ_CHECK(!url->hasQuery() && !url->hasFragment());
    const QString path = url->path();
    FUZZ_CHECK(path.startsWith(QLatin1String("/en/weather/forecast/modelclimate/")));
    FUZZ_CHECK(!path.contains(QLatin1String("/../")) && !path.endsWith(QLatin1String("/..")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> html = soffiora::decode_utf8(bytes);
    if (!html)
        return 0;

    const std::pair<soffiora::ClimateChart, const char*> charts[] = {
        {soffiora::ClimateChart::wind_speeds, "wind_speeds"},
        {soffiora::ClimateChart::wind_rose, "wind_rose"},
        {soffiora::ClimateChart::cloud_coverage, "cloud_coverage"}};
    for (const auto& [kind, marker] : charts) {
        const std::optional<QString> captured = soffiora::find_chart_address(*html, kind);
        if (!captured)
            continue;
        FUZZ_CHECK(captured->contains(QLatin1String(marker)));
        FUZZ_CHECK(!captured->contains(QLatin1Char('"')) && !captured->contains(QLatin1Char('\'')));
        if (const std::optional<QUrl> url = soffiora::chart_data_url(*captured, BASE)) {
            FUZZ_CHECK(url->scheme() == QLatin1String("https"));
            FUZZ_CHECK(!url->host().isEmpty());
        }
    }

    check_slug(html->section(QLatin1Char('\n'), 0, 0));
    return 0;
}
