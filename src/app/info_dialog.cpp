// The "Info" window: what the program is, what it sends where, who made it.
#include "app/info_dialog.h"

#include "app/services.h"
#include "canvas/fonts.h"
#include "panels/shortcuts.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace soffiora {

namespace {
// Python-style floor division: a window narrower than the dialog still rounds down.
int floor_half(int value) {
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

} // namespace

QPoint centred_dialog_position(int main_x, int main_y, int main_width, int main_height,
                               int dialog_width, int dialog_height) {
    return {main_x + floor_half(main_width - dialog_width),
            main_y + floor_half(main_height - dialog_height)};
}

int info_dialog_height(int content_height, int screen_room) {
    const int height = std::max(INFO_DIALOG_HEIGHT, content_height);
    return screen_room > 0 ? std::min(height, screen_room) : height;
}

QStringList info_paragraphs() {
    return {
        InfoDialog::tr("Questo programma analizza e stima il potenziale di produzione eolica annuo "
                       "per i comuni italiani, utilizzando dati geografici e statistiche "
                       "provinciali."),
        InfoDialog::tr(
            "Informativa sulla privacy: Orlume non raccoglie dati personali. Il programma "
            "contatta solo questi servizi esterni: il sito meteo Meteoblue, a cui invia i nomi "
            "delle località cercate e scelte; OpenStreetMap Nominatim, a cui invia le coordinate "
            "del punto cliccato sul globo; il servizio delle bandiere, a cui invia il codice di "
            "due lettere del paese; la pagina iniziale di Meteoblue, ogni 8 secondi, per "
            "verificare la connessione; una sola volta, se il file manca, l'archivio da cui "
            "scarica i confini dei paesi del mondo (Natural Earth). Sul disco scrive soltanto: "
            "nella sua cartella della cache, i confini dei paesi del mondo scaricati "
            "(world_countries.json), le bandiere scaricate (cartella Flags) e il clima "
            "scaricato di ogni località calcolata online, con la data del download (cartella "
            "Climate), usato al posto di un nuovo download e sostituito dopo 30 giorni; nella "
            "sua cartella "
            "dei dati, il registro di debug dei dati online (debug_log.txt); nella sua cartella "
            "di configurazione, il file delle impostazioni (soffiora.conf), che ricorda le tue "
            "scelte (nazione, località, turbina, quantità, sorgente dati, tema, schede, "
            "animazione, posizione e dimensioni della finestra) e la cartella dell'ultima "
            "esportazione, e che soffiora --reset-settings cancella; e, dove scegli tu, i file "
            "che esporti: report "
            "PDF, dati CSV e immagini PNG dei grafici. Le produzioni offline sono stime "
            "calcolate da un modello, non misure."),
        InfoDialog::tr("Sviluppato da Orlume."),
    };
}

QString info_text() {
    return info_paragraphs().join(QStringLiteral("\n\n"));
}

InfoDialog::InfoDialog(QWidget* main_window) : QDialog(main_window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(INFO_TITLE);
    // Modal for the whole application, yet shown without a nested event loop: the handler
    // returns at once and the main window takes no input until "Chiudi".
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);

    auto* heading = new QLabel(INFO_HEADING, this);
    heading->setFont(segoe_ui(14, true));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    layout->addSpacing(5);

    auto* version = new QLabel(info_version(), this);
    version->setFont(segoe_ui(10, false, true));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
    // Tight enough that the text and every shortcut fit a laptop's 768 px.
    layout->addSpacing(10);

    // The dialog is as tall as its text needs, at least 300 px, so every word shows without
    // scrolling; only a screen too short for it makes the text scroll in its own area.
    auto* content = new QWidget;
    auto* content_column = new QVBoxLayout(content);
    content_column->setContentsMargins(0, 0, 0, 0);
    content_column->setSpacing(6);
    auto* text = new QLabel(info_text(), content);
    text->setObjectName(QStringLiteral("info_text"));
    text->setFont(segoe_ui(10));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setFixedWidth(400);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    content_column->addWidget(text);
    // The keyboard's shortcuts, listed where a user looks for help (F1 opens this dialog), under
    // their heading in one label and a size smaller than the text, so that the whole dialog
    // still fits a laptop's 768 px without scrolling.
    auto* keys = new QLabel(
        QStringLiteral("<b>%1</b><br>%2")
            .arg(tr("Scorciatoie da tastiera"), shortcut_list_text().toHtmlEscaped().replace(
                                                    QLatin1Char('\n'), QStringLiteral("<br>"))),
        content);
    keys->setTextFormat(Qt::RichText);
    keys->setObjectName(QStringLiteral("info_shortcuts"));
    keys->setFont(segoe_ui(9));
    keys->setWordWrap(true);
    keys->setFixedWidth(400);
    keys->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    keys->setTextInteractionFlags(Qt::TextSelectableByMouse);
    content_column->addWidget(keys);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
    layout->addSpacing(8);

    auto* close_button = new QPushButton(INFO_CLOSE, this);
    close_button->setDefault(true);
    connect(close_button, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close_button, 0, Qt::AlignHCenter);

    const QScreen* where = main_window->screen();
    const int room = where ? where->availableGeometry().height() : 0;
    const int text_height = text->heightForWidth(text->width()) +
                            keys->heightForWidth(keys->width()) + content_column->spacing();
    scroll->setMinimumHeight(text_height);
    const int height = info_dialog_height(layout->totalMinimumSize().height(), room);
    if (height < layout->totalMinimumSize().height()) {
        // The screen is too short: the text scrolls, narrower by the scroll bar's width.
        scroll->setMinimumHeight(0);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const int narrower = 400 - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
        text->setFixedWidth(narrower);
        keys->setFixedWidth(narrower);
        content->adjustSize();
    }
    setFixedSize(INFO_DIALOG_WIDTH, height);

    const QRect main = main_window->geometry();
    const QPoint at = centred_dialog_position(main.x(), main.y(), main.width(), main.height(),
                                              INFO_DIALOG_WIDTH, height);
    setGeometry(QRect(at, QSize(INFO_DIALOG_WIDTH, height)));
    // Return closes it at once, and Tab has nowhere else to go.
    close_button->setFocus(Qt::OtherFocusReason);
}

} // namespace soffiora
