// The online place search in the real window, against the fake weather site.
#include "online/place_search.h"
#include "ui/online/online_window_support.h"
#include "ui/shown_state.h"

#include <QPushButton>

namespace soffiora {
namespace {

using testing::FakeServer;
using testing::OnlineWindowTest;

// Drives the place search as a user would: a test puts text in the search box, calls
// _perform_online_location_search and, where a request is expected, waits with settle() for the
// search and the work its results start. The outcome is read from the location list, the session's
// online_locations and chosen location, the recorded messages and the exportable result. A
// successful search chooses and calculates its first place, so the order of the list decides which
// figures are shown. The parameterised suite runs one good search before each bad answer, to see
// what a failure clears and what it keeps.
class OnlineSearch : public OnlineWindowTest {};

// The search has two visible stages: a running entry set before the call returns, and the places
// filled in once the workers have ended. Both are checked, so the first group of expectations must
// stay ahead of settle().
TEST_F(OnlineSearch, TypedSearchFillsThePlacesInTheServicesOrderAndCalculatesTheFirst) {
    window->input_panel().set_search_text(QStringLiteral("  Roma "));
    window->_perform_online_location_search();

    // At once: the running entry in the list, the other text shown in the drop-down, and no
    // place chosen meanwhile.
    EXPECT_EQ(combo_entries(), QStringList{QStringLiteral("Ricerca online in corso...")});
    // Choosing is undone at once, so that nothing can be calculated for the old place while the
    // new list is on its way.
    EXPECT_TRUE(window->session().location.get().isEmpty());
    EXPECT_EQ(window->input_panel().location_combo()->currentIndex(), -1);
    EXPECT_EQ(window->input_panel().location_combo()->placeholderText(),
              QStringLiteral("Ricerca in corso..."));

    ASSERT_TRUE(settle());
    // Fatal on purpose: the next lines index the first request, which would be out of range on an
    // empty list.
    ASSERT_GE(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, testing::SEARCH_PATH);
    // The box held "  Roma ", so the text is trimmed before it is put in the query.
    EXPECT_EQ(server.requests()[0].query, "query=Roma");
    EXPECT_EQ(server.requests()[0].header("Referer"), (server.base_url() + "/").toUtf8());

    // Labels keep the coordinates' own precision and spelling, such as 45 beside 12.0, and a place
    // without coordinates shows question marks. The label is also the key of online_locations, so
    // a change in its format changes the lookup too.
    const QStringList labels = {
        testing::ROMA_LABEL, QStringLiteral("Rome (United States) [lat: 34.257, lon: -85.16467]"),
        QStringLiteral("Roma Capitale (Italy) [lat: 45, lon: 12.0]"),
        QStringLiteral("Romainville (France) [lat: ?, lon: ?]")};
    EXPECT_EQ(combo_entries(), labels);
    EXPECT_EQ(window->session().online_locations.size(), 4u);
    EXPECT_EQ(window->session().location.get(), testing::ROMA_LABEL);
    EXPECT_EQ(window->input_panel().location_combo()->currentText(), testing::ROMA_LABEL);
    // The first place was calculated: its target, and its climate fetched and shown.
    EXPECT_EQ(target_name(*window), QStringLiteral("Roma"));
    EXPECT_EQ(target_lat(*window), 41.9);
    EXPECT_TRUE(window->input_panel().online_mode());
    EXPECT_EQ(requests_for(testing::ROMA_PAGE), 1);
    EXPECT_TRUE(window->input_panel().result_text().startsWith(
        QStringLiteral("Produzione da tabella Meteoblue: ")));
    EXPECT_TRUE(messages.empty());
}

// The folders set by the fixture stay the same across both windows, so the second one can only
// know the place, the power and the quantity from what the first one left there.
TEST_F(OnlineSearch, APlaceFoundAtAFreshStartComesBackAtTheNextStart) {
    // The country is never chosen: the online places are the first start's.
    ASSERT_EQ(window->session().selected_country.get(), Country::online);
    window->input_panel().set_search_text(QStringLiteral("Roma"));
    window->_perform_online_location_search();
    ASSERT_TRUE(settle());
    window->input_panel().set_turbine_kw(3);
    window->input_panel().set_quantity(QStringLiteral("4"));
    ASSERT_TRUE(settle());
    // Copied before the window goes, since the second window must talk to the same fake server.
    const Endpoints endpoints = window->online().endpoints();
    window->close();
    window.reset();

    window = std::make_unique<WindProductionTool>(endpoints);
    ASSERT_TRUE(testing::wait_until([this] { return window->startup_complete(); }, 15000));
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->session().selected_country.get(), Country::online);
    EXPECT_EQ(window->session().location.get(), testing::ROMA_LABEL);
    EXPECT_EQ(window->input_panel().turbine_kw(), 3);
    EXPECT_EQ(window->input_panel().quantity(), QStringLiteral("4"));
    ASSERT_NE(window->exportable_result(), nullptr);
    EXPECT_EQ(window->exportable_result()->label, testing::ROMA_LABEL);
    EXPECT_EQ(window->exportable_result()->kw, 3);
    EXPECT_EQ(window->exportable_result()->quantity, 4);
    EXPECT_TRUE(messages.empty());
}

// The two numbers are the point the distances are measured from. Roma Capitale lies exactly on 45,
// 12 and comes first, Roma is about 3 degrees further south, Rome is across the ocean, and the
// place without coordinates goes last.
TEST_F(OnlineSearch, ASearchFromTheGlobeListsTheNearestFirst) {
    window->input_panel().set_search_text(QStringLiteral("Roma"));
    window->_perform_online_location_search(45.0, 12.0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(combo_entries(),
              (QStringList{QStringLiteral("Roma Capitale (Italy) [lat: 45, lon: 12.0]"),
                           testing::ROMA_LABEL,
                           QStringLiteral("Rome (United States) [lat: 34.257, lon: -85.16467]"),
                           QStringLiteral("Romainville (France) [lat: ?, lon: ?]")}));
    EXPECT_EQ(target_name(*window), QStringLiteral("Roma Capitale"));
}

TEST_F(OnlineSearch, AQueryShorterThanThreeCharactersIsNotSent) {
    const QStringList before = combo_entries();
    // Five characters as typed but two once trimmed, so the limit applies to the trimmed text.
    window->input_panel().set_search_text(QStringLiteral("  Ro "));
    window->_perform_online_location_search();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::warning);
    EXPECT_EQ(messages[0].title, QStringLiteral("Ricerca"));
    EXPECT_EQ(messages[0].text, QStringLiteral("Digita almeno 3 caratteri per cercare online."));
    EXPECT_EQ(combo_entries(), before);
    // There is no settle() here: the refusal happens within the call, before a worker is started.
    EXPECT_EQ(window->online().running(), 0);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(OnlineSearch, OutsideTheOnlineModeNothingHappens) {
    window->places().choose_country(Country::italy);
    // Drops whatever the change of country reported, so that the check below counts only messages
    // from the search.
    messages.clear();
    window->input_panel().set_search_text(QStringLiteral("Roma"));
    window->_perform_online_location_search();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->online().running(), 0);
    EXPECT_TRUE(server.requests().empty());
}

// One bad answer and the box it must produce. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores, and must be unique. The texts are UTF-8, and
// text_start is compared as a prefix.
struct SearchFailureCase {
    const char* name;
    FakeServer::Response answer;
    MessageKind kind;
    const char* title;
    const char* text_start;
};

class OnlineSearchFailure : public OnlineWindowTest,
                            public ::testing::WithParamInterface<SearchFailureCase> {};

TEST_P(OnlineSearchFailure, ShowsItsBoxAndKeepsThePlacesOfTheLastSearch) {
    // A first search that works, then the failing one.
    window->input_panel().set_search_text(QStringLiteral("Roma"));
    window->_perform_online_location_search();
    ASSERT_TRUE(settle());
    // These checks make the later ones meaningful: a null result or a disabled button proves
    // something only if there was a result and an enabled button before.
    const auto places_before = window->session().online_locations.size();
    ASSERT_EQ(places_before, 4u);
    ASSERT_NE(window->exportable_result(), nullptr);
    ASSERT_TRUE(window->analysis_panel().export_csv_button()->isEnabled());

    // Short only where the time-out is the point: a loaded machine may take longer to answer.
    if (GetParam().answer.behaviour == FakeServer::Behaviour::hang) {
        // The 300 ms set here are the "0,3 secondi" in the expected text of the time_out case;
        // change both together.
        Endpoints endpoints = window->online().endpoints();
        endpoints.meteoblue_timeout_ms = 300;
        window->online().set_endpoints(endpoints);
    }
    // Replaces the good route only now, after the first search has used it.
    server.route(testing::SEARCH_PATH, GetParam().answer);
    window->input_panel().set_search_text(QStringLiteral("Xqzzv"));
    window->_perform_online_location_search();
    ASSERT_TRUE(settle());

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, GetParam().kind);
    EXPECT_EQ(messages[0].title, QString::fromUtf8(GetParam().title));
    EXPECT_TRUE(messages[0].text.startsWith(QString::fromUtf8(GetParam().text_start)))
        << messages[0].text.toStdString();
    EXPECT_FALSE(messages[0].text.contains(QLatin1Char('\n')));
    EXPECT_EQ(window->session().location.get(), QString());
    // The running entry stays in the list after a failure, although the session still holds the
    // four earlier places; only a successful search fills the list again.
    EXPECT_EQ(combo_entries(), QStringList{QStringLiteral("Ricerca online in corso...")});
    EXPECT_EQ(window->session().online_locations.size(), places_before);
    // No place is shown: the last place's figures are no longer offered, and the result box
    // says why, as for every other message.
    EXPECT_EQ(window->exportable_result(), nullptr);
    EXPECT_EQ(window->input_panel().result_text(), messages[0].text);
    EXPECT_EQ(window->input_panel().details_text(), QString());
    for (QPushButton* button :
         {window->analysis_panel().copy_data_button(), window->analysis_panel().export_pdf_button(),
          window->analysis_panel().export_csv_button()})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
}

// An empty result list is a valid answer and gives an information box, while a bad status, an
// unreadable body and silence are errors that share one opening sentence. The first two replies
// with status 200 differ only in whether their body can be used.
INSTANTIATE_TEST_SUITE_P(
    Answers, OnlineSearchFailure,
    ::testing::Values(
        SearchFailureCase{"no_result",
                          {200, "application/json",
                           R"({"query":"Xqzzv","currentPage":1,"pages":0,"results":[]})",
                           FakeServer::Behaviour::answer},
                          MessageKind::information,
                          "Ricerca",
                          "Nessun comune trovato per 'Xqzzv'."},
        SearchFailureCase{"server_error",
                          {500, "text/html", "<h1>500</h1>", FakeServer::Behaviour::answer},
                          MessageKind::error,
                          "Errore Ricerca",
                          "Impossibile collegarsi al server Meteoblue: 127.0.0.1 ha risposto con un "
                          "errore (stato HTTP 500)"},
        SearchFailureCase{
            "not_json",
            {200, "text/html", "<html>maintenance</html>", FakeServer::Behaviour::answer},
            MessageKind::error,
            "Errore Ricerca",
            "Impossibile collegarsi al server Meteoblue: la risposta della ricerca non "
            "è utilizzabile"},
        SearchFailureCase{"time_out",
                          {200, "application/json", "", FakeServer::Behaviour::hang},
                          MessageKind::error,
                          "Errore Ricerca",
                          "Impossibile collegarsi al server Meteoblue: nessuna risposta da "
                          "127.0.0.1 entro 0,3 secondi"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both places have the same name, country and coordinates, hence the same label. The list gets an
// entry for each, but the map has one slot per label and the second place overwrites the first,
// leaving 2 entries, 1 record and the slug alba_second.
TEST_F(OnlineSearch, RepeatedLabelsGiveTwoEntriesThatBothChooseTheLaterPlace) {
    server.route(testing::SEARCH_PATH,
                 {200, "application/json",
                  R"({"results":[{"name":"Alba","country":"Italy","iso2":"IT","lat":44.7,)"
                  R"("lon":8.03,"url":"alba_first"},{"name":"Alba","country":"Italy",)"
                  R"("iso2":"IT","lat":44.7,"lon":8.03,"url":"alba_second"}]})",
                  FakeServer::Behaviour::answer});
    window->input_panel().set_search_text(QStringLiteral("Alba"));
    window->_perform_online_location_search();
    ASSERT_TRUE(settle());
    const QString label = QStringLiteral("Alba (Italy) [lat: 44.7, lon: 8.03]");
    EXPECT_EQ(combo_entries(), (QStringList{label, label}));
    ASSERT_EQ(window->session().online_locations.size(), 1u);
    EXPECT_EQ(window->session().online_locations.at(label.toStdString()).slug, "alba_second");
}

} // namespace
} // namespace soffiora
