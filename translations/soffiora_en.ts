<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>Dialogs</name>
    <message>
        <source>Apri cartella</source>
        <translation>Open folder</translation>
    </message>
</context>
<context>
    <name>Globe</name>
    <message>
        <source>Usa il MOUSE (Trascina) o TASTIERA (Frecce) per ruotare</source>
        <translation>Use the MOUSE (drag) or the KEYBOARD (arrows) to rotate</translation>
    </message>
</context>
<context>
    <name>MapStyle</name>
    <message>
        <source>Regione: %1</source>
        <translation>Region: %1</translation>
    </message>
    <message>
        <source>Provincia: %1 (%2)</source>
        <translation>Province: %1 (%2)</translation>
    </message>
    <message>
        <source>Provincia: %1 (%2) - Stima: %3 kWh/anno (massimo 1 kW della provincia)</source>
        <translation>Province: %1 (%2) - Estimate: %3 kWh/year (highest 1 kW in the province)</translation>
    </message>
    <message>
        <source>Provincia selezionata: %1</source>
        <translation>Selected province: %1</translation>
    </message>
    <message>
        <source>Regione selezionata: %1</source>
        <translation>Selected region: %1</translation>
    </message>
    <message>
        <source>Passa il mouse sulla mappa per i dettagli</source>
        <translation>Move the mouse over the map for details</translation>
    </message>
    <message>
        <source>File mappa mancante</source>
        <translation>Map file missing</translation>
    </message>
    <message>
        <source>Massimo 1 kW</source>
        <translation>Highest 1 kW</translation>
    </message>
    <message>
        <source>della provincia</source>
        <translation>in the province</translation>
    </message>
    <message>
        <source>kWh/anno</source>
        <translation>kWh/year</translation>
    </message>
</context>
<context>
    <name>OfflineTexts</name>
    <message>
        <source>Modalità offline (%1): il programma non usa la rete.</source>
        <translation>Offline mode (%1): the program does not use the network.</translation>
    </message>
    <message>
        <source>La ricerca online non è disponibile: il programma è stato avviato con %1 e non usa la rete.</source>
        <translation>Online search is not available: the program was started with %1 and does not use the network.</translation>
    </message>
    <message>
        <source>Modalità offline (%1): &quot;Altre località online&quot; non può cercare; Italia, San Marino e Città del Vaticano funzionano senza rete.</source>
        <translation>Offline mode (%1): &quot;Other places online&quot; cannot search; Italy, San Marino and Vatican City work without the network.</translation>
    </message>
    <message>
        <source>Filtra l&apos;elenco (ricerca online disattivata)</source>
        <translation>Filter the list (online search turned off)</translation>
    </message>
</context>
<context>
    <name>PngExport</name>
    <message>
        <source>immagine vuota</source>
        <translation>empty image</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>apre le informazioni</source>
        <translation>opens the information</translation>
    </message>
    <message>
        <source>va al campo di ricerca delle località</source>
        <translation>goes to the place search field</translation>
    </message>
    <message>
        <source>esporta il report PDF del risultato mostrato</source>
        <translation>exports the PDF report of the result shown</translation>
    </message>
    <message>
        <source>esporta il CSV del risultato mostrato</source>
        <translation>exports the CSV of the result shown</translation>
    </message>
    <message>
        <source>apre la classifica delle località</source>
        <translation>opens the place ranking</translation>
    </message>
    <message>
        <source>nella tabella mensile, copia le celle scelte (tutte se nessuna) con le intestazioni</source>
        <translation>in the monthly table, copies the chosen cells (all of them if none is chosen) with the headings</translation>
    </message>
    <message>
        <source>esce dal programma</source>
        <translation>quits the program</translation>
    </message>
    <message>
        <source>Alt e la lettera sottolineata: il pulsante o il campo</source>
        <translation>Alt and the underlined letter: the button or the field</translation>
    </message>
</context>
<context>
    <name>WindAnimation</name>
    <message>
        <source>Scie (Flusso)</source>
        <translation>Trails (flow)</translation>
    </message>
    <message>
        <source>Punti</source>
        <translation>Dots</translation>
    </message>
    <message>
        <source>Frecce</source>
        <translation>Arrows</translation>
    </message>
</context>
<context>
    <name>soffiora::AnalysisPanel</name>
    <message>
        <source>Filtro Geografico &amp; Posizione Comune</source>
        <translation>Geographical filter &amp; municipality location</translation>
    </message>
    <message>
        <source>Analisi</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Analisi Impianto Eolico</source>
        <translation>Wind turbine analysis</translation>
    </message>
    <message>
        <source>Giorni di vento per mese, rosa dei venti, copia ed esportazioni</source>
        <translation>Wind days per month, wind rose, copy and exports</translation>
    </message>
    <message>
        <source>Analisi Impianto Fotovoltaico</source>
        <translation>PV plant analysis</translation>
    </message>
    <message>
        <source>Produzione dell&apos;impianto solare e giorni sereni e nuvolosi per mese</source>
        <translation>Solar plant production and clear and cloudy days per month</translation>
    </message>
    <message>
        <source>Copia &amp;Dati</source>
        <translation>Copy &amp;data</translation>
    </message>
    <message>
        <source>Copia la tabella mensile negli appunti, per un foglio di calcolo</source>
        <translation>Copies the monthly table to the clipboard, for a spreadsheet</translation>
    </message>
    <message>
        <source>Esporta report &amp;PDF…</source>
        <translation>Export &amp;PDF report…</translation>
    </message>
    <message>
        <source>Salva il risultato come report PDF di una pagina</source>
        <translation>Saves the result as a one-page PDF report</translation>
    </message>
    <message>
        <source>Esporta CS&amp;V…</source>
        <translation>Export CS&amp;V…</translation>
    </message>
    <message>
        <source>Salva cifre e tabella mensile come CSV</source>
        <translation>Saves the figures and the monthly table as CSV</translation>
    </message>
    <message>
        <source>Salva il risultato come report PDF di una pagina.</source>
        <translation>Saves the result as a one-page PDF report.</translation>
    </message>
    <message>
        <source>Salva cifre e tabella mensile come CSV per i fogli di calcolo.</source>
        <translation>Saves the figures and the monthly table as CSV for spreadsheets.</translation>
    </message>
    <message>
        <source>Legenda fasce di velocità</source>
        <translation>Speed range legend</translation>
    </message>
    <message>
        <source> Produzione Impianto Solare FV </source>
        <translation> PV solar plant production </translation>
    </message>
    <message>
        <source>Produzione Impianto Solare FV</source>
        <translation>PV solar plant production</translation>
    </message>
    <message>
        <source>Stima produzione solare</source>
        <translation>Solar production estimate</translation>
    </message>
    <message>
        <source>Produzione solare</source>
        <translation>Solar production</translation>
    </message>
    <message>
        <source>Attesa caricamento dati solari...</source>
        <translation>Waiting for the solar data...</translation>
    </message>
</context>
<context>
    <name>soffiora::EnlargedView</name>
    <message>
        <source>Chiudi [X]</source>
        <translation>Close [X]</translation>
    </message>
    <message>
        <source>Chiudi vista ingrandita</source>
        <translation>Close the enlarged view</translation>
    </message>
    <message>
        <source>Chiude la vista ingrandita e torna alle mappe (Esc)</source>
        <translation>Closes the enlarged view and goes back to the maps (Esc)</translation>
    </message>
</context>
<context>
    <name>soffiora::InfoDialog</name>
    <message>
        <source>Questo programma analizza e stima il potenziale di produzione eolica annuo per i comuni italiani, utilizzando dati geografici e statistiche provinciali.</source>
        <translation>This program analyses and estimates the annual wind production potential of Italian municipalities, using geographical data and provincial statistics.</translation>
    </message>
    <message>
        <source>Informativa sulla privacy: Orlume non raccoglie dati personali. Il programma contatta solo questi servizi esterni: il sito meteo Meteoblue, a cui invia i nomi delle località cercate e scelte; OpenStreetMap Nominatim, a cui invia le coordinate del punto cliccato sul globo; il servizio delle bandiere, a cui invia il codice di due lettere del paese; la pagina iniziale di Meteoblue, ogni 8 secondi, per verificare la connessione; una sola volta, se il file manca, l&apos;archivio da cui scarica i confini dei paesi del mondo (Natural Earth). Sul disco scrive soltanto: nella sua cartella della cache, i confini dei paesi del mondo scaricati (world_countries.json), le bandiere scaricate (cartella Flags) e il clima scaricato di ogni località calcolata online, con la data del download (cartella Climate), usato al posto di un nuovo download e sostituito dopo 30 giorni; nella sua cartella dei dati, il registro di debug dei dati online (debug_log.txt); nella sua cartella di configurazione, il file delle impostazioni (soffiora.conf), che ricorda le tue scelte (nazione, località, turbina, quantità, sorgente dati, tema, schede, animazione, posizione e dimensioni della finestra) e la cartella dell&apos;ultima esportazione, e che soffiora --reset-settings cancella; e, dove scegli tu, i file che esporti: report PDF, dati CSV e immagini PNG dei grafici. Le produzioni offline sono stime calcolate da un modello, non misure.</source>
        <translation>Privacy notice: Orlume collects no personal data. The program contacts only these outside services: the Meteoblue weather site, to which it sends the names of the places searched for and chosen; OpenStreetMap Nominatim, to which it sends the coordinates of the point clicked on the globe; the flag service, to which it sends the country&apos;s two-letter code; Meteoblue&apos;s home page, every 8 seconds, to check the connection; once only, if the file is missing, the archive from which it downloads the borders of the world&apos;s countries (Natural Earth). On disk it writes only: in its cache folder, the downloaded borders of the world&apos;s countries (world_countries.json), the downloaded flags (Flags folder) and the downloaded climate of each place estimated online, with the date of the download (Climate folder), used instead of a new download and replaced after 30 days; in its data folder, the debug log of the online data (debug_log.txt); in its configuration folder, the settings file (soffiora.conf), which remembers your choices (country, place, turbine, quantity, data source, theme, tabs, animation, window position and size) and the folder of the last export, and which soffiora --reset-settings deletes; and, where you choose, the files you export: PDF reports, CSV data and PNG images of the charts. The offline production figures are estimates calculated by a model, not measurements.</translation>
    </message>
    <message>
        <source>Sviluppato da Orlume.</source>
        <translation>Developed by Orlume.</translation>
    </message>
    <message>
        <source>Scorciatoie da tastiera</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Informazioni</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>soffiora::InputPanel</name>
    <message>
        <source>● Online</source>
        <translation>● Online</translation>
    </message>
    <message>
        <source>● Offline</source>
        <translation>● Offline</translation>
    </message>
    <message>
        <source>Logo Orlume</source>
        <translation>Orlume logo</translation>
    </message>
    <message>
        <source>Calcolo produzione annua</source>
        <translation>Annual production estimate</translation>
    </message>
    <message>
        <source>&amp;Nazione</source>
        <translation>Cou&amp;ntry</translation>
    </message>
    <message>
        <source>Nazione</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Bandiera</source>
        <translation>Flag</translation>
    </message>
    <message>
        <source>Offline (Stime)</source>
        <translation>Offline (estimates)</translation>
    </message>
    <message>
        <source>Online (Meteoblue)</source>
        <translation>Online (Meteoblue)</translation>
    </message>
    <message>
        <source>Calcola con le stime della tabella, senza rete</source>
        <translation>Calculates with the table&apos;s estimates, without the network</translation>
    </message>
    <message>
        <source>Stato connessione</source>
        <translation>Connection status</translation>
    </message>
    <message>
        <source>Calcola per turbine da %1; le frecce scelgono un&apos;altra taglia</source>
        <translation>Calculates for %1 turbines; the arrow keys choose another size</translation>
    </message>
    <message>
        <source>Quantità</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Numero di turbine eoliche e di impianti solari (ognuno della taglia scelta): il calcolo segue ogni cifra</source>
        <translation>Number of wind turbines and of solar plants (each of the chosen size): the estimate follows every digit you type</translation>
    </message>
    <message>
        <source>&amp;Cerca località</source>
        <translation>Sear&amp;ch places</translation>
    </message>
    <message>
        <source>Cerca località</source>
        <translation>Search places</translation>
    </message>
    <message>
        <source>&amp;Località</source>
        <translation>P&amp;lace</translation>
    </message>
    <message>
        <source>Località</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Sceglie la località da calcolare</source>
        <translation>Chooses the place to estimate</translation>
    </message>
    <message>
        <source>Dettagli</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Risultato</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Copia ris&amp;ultato</source>
        <translation>Copy res&amp;ult</translation>
    </message>
    <message>
        <source>C&amp;alcola</source>
        <translation>C&amp;alculate</translation>
    </message>
    <message>
        <source>Classi&amp;fica località</source>
        <translation>Place ran&amp;king</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Copia il risultato negli appunti</source>
        <translation>Copies the result to the clipboard</translation>
    </message>
    <message>
        <source>Calcola di nuovo la produzione annua</source>
        <translation>Calculates the annual production again</translation>
    </message>
    <message>
        <source>Informazioni sul programma, sui dati e sui file che scrive</source>
        <translation>About the program, its data and the files it writes</translation>
    </message>
    <message>
        <source>🌙 Ca&amp;mbia Tema (Dark/Light)</source>
        <translation>🌙 Switch the&amp;me (Dark/Light)</translation>
    </message>
    <message>
        <source>Passa dal tema scuro al chiaro e viceversa</source>
        <translation>Switches between the dark and the light theme</translation>
    </message>
    <message>
        <source>Lingua</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>La lingua del programma; cambia subito, senza riavviare</source>
        <translation>The program&apos;s language; it changes at once, without a restart</translation>
    </message>
    <message>
        <source>Calcola con il clima scaricato da Meteoblue, dove la località ha coordinate</source>
        <translation>Calculates with the climate downloaded from Meteoblue, where the place has coordinates</translation>
    </message>
    <message>
        <source>Sceglie la nazione: le sue località e le sue mappe, o le località online</source>
        <translation>Chooses the country: its places and its maps, or the online places</translation>
    </message>
    <message>
        <source>Filtra l&apos;elenco delle località mentre scrivi; con le località online, Invio cerca in rete</source>
        <translation>Filters the list of places as you type; with the online places, Enter searches online</translation>
    </message>
    <message>
        <source>Numero di turbine eoliche e di impianti solari, un numero intero maggiore di zero</source>
        <translation>Number of wind turbines and of solar plants, a whole number greater than zero</translation>
    </message>
    <message>
        <source>turbine e impianti solari</source>
        <translation>turbines and solar plants</translation>
    </message>
    <message>
        <source>Le località del filtro geografico in ordine di produzione eolica attesa, per la turbina e la quantità scelte</source>
        <translation>The places of the geographical filter in order of expected wind production, for the chosen turbine and quantity</translation>
    </message>
    <message>
        <source>Non disponibile con &quot;Altre località online&quot;: la classifica ordina le località della tabella offline. Scegli Italia, San Marino o Città del Vaticano.</source>
        <translation>Not available with &quot;Other places online&quot;: the ranking orders the places of the offline table. Choose Italy, San Marino or Vatican City.</translation>
    </message>
    <message>
        <source>Lingua:</source>
        <translation>Language:</translation>
    </message>
</context>
<context>
    <name>soffiora::MapArea</name>
    <message>
        <source>Mappa Regioni</source>
        <translation>Regions map</translation>
    </message>
    <message>
        <source>Mappa Province</source>
        <translation>Provinces map</translation>
    </message>
    <message>
        <source>Mappa del Vento</source>
        <translation>Wind map</translation>
    </message>
    <message>
        <source>Mappa delle regioni: un clic sceglie la località più vicina; in modalità online mostra il globo.</source>
        <translation>Map of the regions: a click chooses the nearest place; in online mode it shows the globe.</translation>
    </message>
    <message>
        <source>Clic: sceglie la località più vicina; con le località online, trascina per girare il globo e clic per cercare</source>
        <translation>Click: chooses the nearest place; with the online places, drag to turn the globe and click to search</translation>
    </message>
    <message>
        <source>Mappa delle province: un clic sceglie la località più vicina, la rotella ingrandisce.</source>
        <translation>Map of the provinces: a click chooses the nearest place, the mouse wheel zooms in.</translation>
    </message>
    <message>
        <source>Clic: sceglie la località più vicina; rotella: zoom; doppio clic: azzera lo zoom</source>
        <translation>Click: chooses the nearest place; wheel: zoom; double-click: resets the zoom</translation>
    </message>
    <message>
        <source>Mappa del vento: province colorate per la produzione massima, con particelle animate.</source>
        <translation>Wind map: provinces coloured by their highest production, with animated particles.</translation>
    </message>
    <message>
        <source>Le regioni, o il globo con le località online</source>
        <translation>The regions, or the globe with the online places</translation>
    </message>
    <message>
        <source>Le province, con la località scelta</source>
        <translation>The provinces, with the chosen place</translation>
    </message>
    <message>
        <source>La produzione massima per provincia e il vento animato</source>
        <translation>The highest production per province and the animated wind</translation>
    </message>
    <message>
        <source>Mappe</source>
        <translation>Maps</translation>
    </message>
    <message>
        <source>Attiva animazione vento</source>
        <translation>Animate the wind</translation>
    </message>
    <message>
        <source>Mostra o ferma le particelle del vento sulla mappa</source>
        <translation>Shows or stops the wind particles on the map</translation>
    </message>
    <message>
        <source>Stil&amp;e:</source>
        <translation>Styl&amp;e:</translation>
    </message>
    <message>
        <source>Stile animazione</source>
        <translation>Animation style</translation>
    </message>
    <message>
        <source>Come sono disegnate le particelle del vento</source>
        <translation>How the wind particles are drawn</translation>
    </message>
    <message>
        <source>Dettagli mappa</source>
        <translation>Map details</translation>
    </message>
    <message>
        <source>A&amp;zzera filtri geografici</source>
        <translation>Reset geographical &amp;filters</translation>
    </message>
    <message>
        <source>Toglie il filtro di regione dato dal clic sulla mappa</source>
        <translation>Removes the region filter set by a click on the map</translation>
    </message>
    <message>
        <source>Azzera filtri geografici</source>
        <translation>Reset geographical filters</translation>
    </message>
</context>
<context>
    <name>soffiora::PlaceController</name>
    <message>
        <source>Premi INVIO per cercare online...</source>
        <translation>Press ENTER to search online...</translation>
    </message>
    <message>
        <source>Nessuna località trovata.</source>
        <translation>No place found.</translation>
    </message>
</context>
<context>
    <name>soffiora::RankingDialog</name>
    <message>
        <source>Produzione attesa, %1 turbine (kWh/anno)</source>
        <translation>Expected production, %1 turbines (kWh/year)</translation>
    </message>
    <message>
        <source>Solare, un impianto %1 kWp (kWh/anno)</source>
        <translation>Solar, one %1 kWp plant (kWh/year)</translation>
    </message>
    <message>
        <source>Località della regione %1</source>
        <translation>Places in the region of %1</translation>
    </message>
    <message>
        <source>Località della provincia %1</source>
        <translation>Places in the province of %1</translation>
    </message>
    <message>
        <source>Tutte le località di Italia, San Marino e Città del Vaticano</source>
        <translation>All places in Italy, San Marino and Vatican City</translation>
    </message>
    <message>
        <source>una turbina da %1 kW</source>
        <translation>one %1 kW turbine</translation>
    </message>
    <message>
        <source>%1 turbine da %2 kW</source>
        <translation>%1 turbines of %2 kW</translation>
    </message>
    <message>
        <source>%1, per %2</source>
        <translation>%1, for %2</translation>
    </message>
    <message>
        <source>Classifica</source>
        <translation>Ranking</translation>
    </message>
    <message>
        <source>Ricerca</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Turbina</source>
        <translation>Turbine</translation>
    </message>
    <message>
        <source>Quantità</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>%1 di %2: %3, provincia %4, regione %5.</source>
        <translation>%1 of %2: %3, province %4, region %5.</translation>
    </message>
    <message>
        <source>produzione attesa</source>
        <translation>expected production</translation>
    </message>
    <message>
        <source>produzione attesa di %1 turbine</source>
        <translation>expected production of %1 turbines</translation>
    </message>
    <message>
        <source>solare %1 kWp</source>
        <translation>solar %1 kWp</translation>
    </message>
    <message>
        <source>solare di un impianto %1 kWp</source>
        <translation>solar, one %1 kWp plant</translation>
    </message>
    <message>
        <source>Turbina %1 kW %2 kWh/anno, %3 %4 kWh/anno, %5 %6 kWh/anno.</source>
        <translation>Turbine %1 kW %2 kWh/year, %3 %4 kWh/year, %5 %6 kWh/year.</translation>
    </message>
    <message>
        <source>Ordina per questa colonna; un secondo clic inverte l&apos;ordine</source>
        <translation>Sorts by this column; a second click reverses the order</translation>
    </message>
    <message>
        <source>Tutte le regioni</source>
        <translation>All regions</translation>
    </message>
    <message>
        <source>Classifica località</source>
        <translation>Place ranking</translation>
    </message>
    <message>
        <source>&amp;Cerca</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Cerca nella classifica</source>
        <translation>Search the ranking</translation>
    </message>
    <message>
        <source>Località, provincia o regione</source>
        <translation>Place, province or region</translation>
    </message>
    <message>
        <source>Mostra solo le località il cui nome, la cui provincia o la cui regione contiene il testo; la sigla di una provincia in maiuscolo (NU) mostra quella provincia; Invio o Giù passano all&apos;elenco</source>
        <translation>Shows only the places whose name, province or region contains the text; a province&apos;s code in capitals (NU) shows that province; Enter or Down moves to the list</translation>
    </message>
    <message>
        <source>&amp;Regione</source>
        <translation>&amp;Region</translation>
    </message>
    <message>
        <source>Regione</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Classifica le località di una regione; anche il filtro geografico della finestra la segue</source>
        <translation>Ranks the places of one region; the window&apos;s geographical filter follows it too</translation>
    </message>
    <message>
        <source>&amp;Provincia</source>
        <translation>&amp;Province</translation>
    </message>
    <message>
        <source>Provincia</source>
        <translation>Province</translation>
    </message>
    <message>
        <source>Classifica le località di una provincia della regione scelta</source>
        <translation>Ranks the places of one province of the chosen region</translation>
    </message>
    <message>
        <source>Tutte le province</source>
        <translation>All provinces</translation>
    </message>
    <message>
        <source>Invio o doppio clic: calcola la località nella finestra</source>
        <translation>Enter or double-click: estimates the place in the window</translation>
    </message>
    <message>
        <source>Riga scelta</source>
        <translation>Chosen row</translation>
    </message>
    <message>
        <source>&amp;Esporta CSV…</source>
        <translation>&amp;Export CSV…</translation>
    </message>
    <message>
        <source>Salva le righe mostrate come CSV per i fogli di calcolo</source>
        <translation>Saves the rows shown as CSV for spreadsheets</translation>
    </message>
    <message>
        <source>C&amp;hiudi</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Nessuna località con dati</source>
        <translation>No place with data</translation>
    </message>
    <message>
        <source>%1 località</source>
        <translation>%1 places</translation>
    </message>
    <message>
        <source>%1 di %2 località</source>
        <translation>%1 of %2 places</translation>
    </message>
    <message>
        <source>Nessuna località corrisponde alla ricerca.</source>
        <translation>No place matches the search.</translation>
    </message>
    <message>
        <source>Nessuna località da mostrare.</source>
        <translation>No place to show.</translation>
    </message>
    <message>
        <source>Salva classifica CSV</source>
        <translation>Save the ranking as CSV</translation>
    </message>
    <message>
        <source>File CSV (*.csv)</source>
        <translation>CSV file (*.csv)</translation>
    </message>
    <message>
        <source>Salvato</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>File CSV salvato con successo: %1</source>
        <translation>CSV file saved: %1</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Impossibile salvare il file CSV: %1</source>
        <translation>Could not save the CSV file: %1</translation>
    </message>
</context>
<context>
    <name>soffiora::StartupSplash</name>
    <message>
        <source>Analizzatore Climatico Globale 3D</source>
        <translation>Global 3D Climate Analyser</translation>
    </message>
    <message>
        <source>Avvio inizializzazione... %1%</source>
        <translation>Starting up... %1%</translation>
    </message>
</context>
<context>
    <name>soffiora::WindProductionTool</name>
    <message>
        <source>Tool produzione turbine eoliche</source>
        <translation>Wind turbine production tool</translation>
    </message>
    <message>
        <source>Errore Connessione</source>
        <translation>Connection error</translation>
    </message>
    <message>
        <source>Impossibile connettersi a Meteoblue per scaricare i dati reali.
Il programma utilizzerà le stime climatologiche offline.</source>
        <translation>Could not connect to Meteoblue to download the real data.
The program will use the offline climatological estimates.</translation>
    </message>
    <message>
        <source>Ricerca</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Digita almeno 3 caratteri per cercare online.</source>
        <translation>Type at least 3 characters to search online.</translation>
    </message>
    <message>
        <source>Nessun comune trovato per &apos;%1&apos;.</source>
        <translation>No municipality found for &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Impossibile collegarsi al server Meteoblue: %1</source>
        <translation>Could not reach the Meteoblue server: %1</translation>
    </message>
    <message>
        <source>Errore Ricerca</source>
        <translation>Search error</translation>
    </message>
    <message>
        <source>Risultato</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Risultato copiato negli appunti</source>
        <translation>Result copied to the clipboard</translation>
    </message>
    <message>
        <source>Copiato</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>I dati della tabella sono stati copiati negli appunti!</source>
        <translation>The table&apos;s data have been copied to the clipboard!</translation>
    </message>
    <message>
        <source>Tabella copiata negli appunti, con le intestazioni</source>
        <translation>Table copied to the clipboard, with the headings</translation>
    </message>
    <message>
        <source>Celle copiate negli appunti, con le intestazioni</source>
        <translation>Cells copied to the clipboard, with the headings</translation>
    </message>
    <message>
        <source>Salvato</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Salva grafico PNG</source>
        <translation>Save the chart as PNG</translation>
    </message>
    <message>
        <source>Immagine PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>il nome del file deve terminare con .png</source>
        <translation>the file name must end in .png</translation>
    </message>
    <message>
        <source>Immagine salvata: %1</source>
        <translation>Image saved: %1</translation>
    </message>
    <message>
        <source>Immagine salvata con successo!</source>
        <translation>Image saved successfully!</translation>
    </message>
    <message>
        <source>Impossibile salvare l&apos;immagine: %1</source>
        <translation>Could not save the image: %1</translation>
    </message>
    <message>
        <source>Caricamento database comuni italiani... %1%</source>
        <translation>Loading the Italian municipalities database... %1%</translation>
    </message>
    <message>
        <source>Caricamento parametri e bandiere... %1%</source>
        <translation>Loading parameters and flags... %1%</translation>
    </message>
    <message>
        <source>Caricamento confini geografici globali... %1%</source>
        <translation>Loading the world&apos;s borders... %1%</translation>
    </message>
    <message>
        <source>Elaborazione parametri geografici... %1%</source>
        <translation>Processing geographical parameters... %1%</translation>
    </message>
    <message>
        <source>Costruzione interfaccia grafica... %1%</source>
        <translation>Building the interface... %1%</translation>
    </message>
</context>
</TS>
