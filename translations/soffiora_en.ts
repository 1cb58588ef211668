<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>ChartImageTexts</name>
    <message>
        <source>Impianto fotovoltaico da %1 kWp</source>
        <translation>%1 kWp PV plant</translation>
    </message>
    <message>
        <source>%1 impianti fotovoltaici da %2 kWp</source>
        <translation>%1 PV plants of %2 kWp</translation>
    </message>
    <message>
        <source>Turbina da %1 kW</source>
        <translation>%1 kW wind turbine</translation>
    </message>
    <message>
        <source>%1 turbine da %2 kW</source>
        <translation>%1 wind turbines of %2 kW</translation>
    </message>
    <message>
        <source>stime offline</source>
        <translation>offline estimates</translation>
    </message>
    <message>
        <source>clima Meteoblue del %1</source>
        <translation>Meteoblue climate of %1</translation>
    </message>
</context>
<context>
    <name>ChartKindsTexts</name>
    <message>
        <source>Clic o Invio per ingrandire</source>
        <translation>Click or Enter to enlarge</translation>
    </message>
    <message>
        <source>Tabella di Analisi Velocità del Vento (Giorni/Mese)</source>
        <translation>Wind Speed Analysis Table (Days/Month)</translation>
    </message>
    <message>
        <source>Giorni al mese per velocità del vento</source>
        <translation>Days per month by wind speed</translation>
    </message>
    <message>
        <source>Sette fasce di velocità, dodici mesi; doppio clic o Invio per ingrandire.</source>
        <translation>Seven speed ranges, twelve months; double-click or Enter to enlarge.</translation>
    </message>
    <message>
        <source>Doppio clic o Invio per ingrandire</source>
        <translation>Double-click or Enter to enlarge</translation>
    </message>
    <message>
        <source>Grafico Velocità del Vento (Giorni/Mese) - Ingrandito</source>
        <translation>Wind Speed Chart (Days/Month) - Enlarged</translation>
    </message>
    <message>
        <source>Grafico velocità del vento</source>
        <translation>Wind speed chart</translation>
    </message>
    <message>
        <source>Giorni al mese in ciascuna fascia di velocità, barre impilate; un clic lo ingrandisce.</source>
        <translation>Days per month in each speed range, stacked bars; a click enlarges it.</translation>
    </message>
    <message>
        <source>Salva &amp;Grafico PNG</source>
        <translation>Save &amp;Chart PNG</translation>
    </message>
    <message>
        <source>Salva il grafico mensile del vento come immagine PNG</source>
        <translation>Save the monthly wind chart as a PNG image</translation>
    </message>
    <message>
        <source>Grafico mensile (giorni per fascia di velocità)</source>
        <translation>Monthly chart (days per speed range)</translation>
    </message>
    <message>
        <source>Rosa dei Venti (Distribuzione Ore/Direzione) - Ingrandito</source>
        <translation>Wind Rose (Hours/Direction Distribution) - Enlarged</translation>
    </message>
    <message>
        <source>Rosa dei venti</source>
        <translation>Wind rose</translation>
    </message>
    <message>
        <source>Ore per direzione e fascia di velocità; un clic la ingrandisce.</source>
        <translation>Hours per direction and speed range; a click enlarges it.</translation>
    </message>
    <message>
        <source>Salva R&amp;osa Venti PNG</source>
        <translation>Save Wind R&amp;ose PNG</translation>
    </message>
    <message>
        <source>Salva la rosa dei venti come immagine PNG</source>
        <translation>Save the wind rose as a PNG image</translation>
    </message>
    <message>
        <source>Rosa dei venti (ore per direzione)</source>
        <translation>Wind rose (hours per direction)</translation>
    </message>
    <message>
        <source>Grafico Nuvoloso, Soleggiato, e Giorni di Pioggia (Ingrandito)</source>
        <translation>Cloudy, Sunny and Rainy Days Chart (Enlarged)</translation>
    </message>
    <message>
        <source>Grafico solare</source>
        <translation>Solar chart</translation>
    </message>
    <message>
        <source>Giorni sereni, parzialmente nuvolosi e coperti per mese, con la pioggia; un clic lo ingrandisce.</source>
        <translation>Clear, partly cloudy and overcast days per month, with the rain; a click enlarges it.</translation>
    </message>
    <message>
        <source>Salva Grafico Sola&amp;re PNG</source>
        <translation>Save Sola&amp;r Chart PNG</translation>
    </message>
    <message>
        <source>Salva il grafico solare come immagine PNG</source>
        <translation>Save the solar chart as a PNG image</translation>
    </message>
    <message>
        <source>Giorni soleggiati, parzialmente nuvolosi e coperti; giorni di precipitazioni</source>
        <translation>Sunny, partly cloudy and overcast days; days with precipitation</translation>
    </message>
</context>
<context>
    <name>ChartPictureTexts</name>
    <message>
        <source>%1g</source>
        <translation>%1d</translation>
    </message>
    <message>
        <source>%1 gg</source>
        <translation>%1 d</translation>
    </message>
    <message>
        <source>Soleggiato</source>
        <translation>Sunny</translation>
    </message>
    <message>
        <source>Parz. Nuvoloso</source>
        <translation>Partly Cloudy</translation>
    </message>
    <message>
        <source>Coperto</source>
        <translation>Overcast</translation>
    </message>
    <message>
        <source>Giorni di precipitazioni</source>
        <translation>Days with precipitation</translation>
    </message>
</context>
<context>
    <name>ClimateFetch</name>
    <message>
        <source>Caricamento dati reali Meteoblue in corso...</source>
        <translation>Loading real Meteoblue data...</translation>
    </message>
    <message>
        <source>Download dati Meteoblue e calcolo produzione in corso...</source>
        <translation>Downloading Meteoblue data and calculating production...</translation>
    </message>
    <message>
        <source>Caricamento...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>Caricamento dati meteo...</source>
        <translation>Loading weather data...</translation>
    </message>
    <message>
        <source>Dati Non Utilizzabili</source>
        <translation>Unusable Data</translation>
    </message>
    <message>
        <source>Meteoblue ha risposto, ma i dati scaricati per questa località non sono utilizzabili (valori impossibili o incompleti).
Il programma utilizzerà le stime climatologiche offline.</source>
        <translation>Meteoblue answered, but the data downloaded for this place cannot be used (impossible or incomplete values).
The program will use its offline climate estimates.</translation>
    </message>
</context>
<context>
    <name>CommandLineTexts</name>
    <message>
        <source>Uso: soffiora [--offline] [--reset-settings] [--lang it|en]
     soffiora --estimate LOCALITÀ [--kw 1|2|3] [--quantity N] [--format FORMATO]
              [--output FILE]
     soffiora --rank [--region NOME] [--province SIGLA|NOME] [--kw 1|2|3]
              [--top N] [--format FORMATO] [--output FILE]
     soffiora --compare LOCALITÀ... [--kw 1|2|3] [--quantity N]
              [--format FORMATO] [--output FILE]

Stima della produzione annua di piccole turbine eoliche e piccoli impianti
fotovoltaici. Senza opzioni apre la finestra del programma.

Opzioni:
  --offline               non usa mai la rete: nessuna verifica della
                          connessione, nessun download, nessuna ricerca o dato
                          online
  --reset-settings        dimentica le impostazioni salvate (soffiora.conf
                          nella cartella di configurazione: nazione,
                          località, turbina, quantità, sorgente dati, tema,
                          schede, animazione, finestra, ultima cartella di
                          esportazione) e apre la finestra come al primo avvio
  --lang it|en            lingua dei testi: italiano o inglese; predefinita
                          quella del sistema
  -h, --help              mostra questo aiuto ed esce
  -v, --version           mostra la versione ed esce

Stime dalla tabella offline, senza finestra e senza rete:
  --estimate LOCALITÀ     stima per una località: &quot;Roma (RM)&quot;, oppure &quot;roma&quot;,
                          &quot;Forli&quot; quando una sola località ha quel nome
  --rank                  località in ordine di produzione eolica attesa
  --compare LOCALITÀ...   da una a sei località a confronto, una colonna
                          ciascuna, con il valore migliore di ogni riga
                          segnato; anche in pdf, su una pagina
  --kw 1|2|3              potenza della turbina e dell&apos;impianto solare (kW);
                          predefinita 2
  --quantity N            numero di turbine; predefinito 1 (con --estimate e
                          --compare)
  --region NOME           con --rank: solo una regione; predefinito tutte
  --province SIGLA|NOME   con --rank: solo una provincia (&quot;NU&quot; o &quot;Nuoro&quot;);
                          predefinito tutte
  --top N                 con --rank: solo le prime N località;
                          predefinito tutte
</source>
        <translation>Usage: soffiora [--offline] [--reset-settings] [--lang it|en]
       soffiora --estimate PLACE [--kw 1|2|3] [--quantity N] [--format FORMAT]
                [--output FILE]
       soffiora --rank [--region NAME] [--province CODE|NAME] [--kw 1|2|3]
                [--top N] [--format FORMAT] [--output FILE]
       soffiora --compare PLACE... [--kw 1|2|3] [--quantity N]
                [--format FORMAT] [--output FILE]

Estimates the yearly production of small wind turbines and small
photovoltaic plants. Without options it opens the program&apos;s window.

Options:
  --offline               never uses the network: no connection check, no
                          download, no online search or data
  --reset-settings        forgets the saved settings (soffiora.conf in the
                          configuration folder: country, place, turbine,
                          quantity, data source, theme, tabs, animation,
                          window, last export folder) and opens the window
                          as at the first start
  --lang it|en            language of the texts: Italian or English; default
                          the system&apos;s
  -h, --help              shows this help and exits
  -v, --version           shows the version and exits

Estimates from the offline table, without a window or the network:
  --estimate PLACE        the estimate for one place: &quot;Roma (RM)&quot;, or &quot;roma&quot;,
                          &quot;Forli&quot; when only one place has that name
  --rank                  places in order of expected wind production
  --compare PLACE...      one to six places side by side, one column each,
                          the best value of each row marked; also as pdf,
                          on one page
  --kw 1|2|3              power of the turbine and of the solar plant (kW);
                          default 2
  --quantity N            number of turbines; default 1 (with --estimate and
                          --compare)
  --region NAME           with --rank: one region only; default all
  --province CODE|NAME    with --rank: one province only (&quot;NU&quot; or &quot;Nuoro&quot;);
                          default all
  --top N                 with --rank: only the first N places; default all
</translation>
    </message>
    <message>
        <source>--format FORMATO</source>
        <translation>--format FORMAT</translation>
    </message>
    <message>
        <source>scrive in FILE invece che sullo standard output</source>
        <translation>writes to FILE instead of the standard output</translation>
    </message>
    <message>
        <source>
Esempi:
  soffiora --estimate &quot;Roma (RM)&quot; --kw 2 --quantity 3
  soffiora --estimate forli --format pdf --output report.pdf
  soffiora --rank --province Nuoro --top 5 --format csv --output nuoro.csv
  soffiora --compare &quot;Desulo (NU)&quot; &quot;Cagliari (CA)&quot; forli --kw 3

Stato di uscita: 0 riuscito; 1 tabella dei dati non trovata o illeggibile, o
scrittura non riuscita; 2 opzioni o valori non validi, località, regione o
provincia non trovata.
</source>
        <translation>
Examples:
  soffiora --estimate &quot;Roma (RM)&quot; --kw 2 --quantity 3
  soffiora --estimate forli --format pdf --output report.pdf
  soffiora --rank --province Nuoro --top 5 --format csv --output nuoro.csv
  soffiora --compare &quot;Desulo (NU)&quot; &quot;Cagliari (CA)&quot; forli --kw 3

Exit status: 0 success; 1 data table not found or unreadable, or write
failed; 2 invalid options or values, place, region or province not found.
</translation>
    </message>
    <message>
        <source>argomento inatteso: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>opzione sconosciuta: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>l&apos;opzione %1 non vuole un valore: %2</source>
        <translation>option %1 takes no value: %2</translation>
    </message>
    <message>
        <source>manca il valore dell&apos;opzione %1</source>
        <translation>missing value for option %1</translation>
    </message>
    <message>
        <source>lingua non valida per --lang: %1 (scegli it o en)</source>
        <translation>invalid language for --lang: %1 (choose it or en)</translation>
    </message>
    <message>
        <source>usa --estimate oppure --rank, non entrambi</source>
        <translation>use --estimate or --rank, not both</translation>
    </message>
    <message>
        <source>usa --compare da solo, senza --estimate né --rank</source>
        <translation>use --compare on its own, without --estimate or --rank</translation>
    </message>
    <message>
        <source>--estimate, --rank o --compare</source>
        <translation>--estimate, --rank or --compare</translation>
    </message>
    <message>
        <source>--estimate o --compare</source>
        <translation>--estimate or --compare</translation>
    </message>
    <message>
        <source>l&apos;opzione --%1 vale solo con %2</source>
        <translation>option --%1 only applies with %2</translation>
    </message>
    <message>
        <source>manca il nome del file di --output</source>
        <translation>missing file name for --output</translation>
    </message>
</context>
<context>
    <name>CommandOutputTexts</name>
    <message>
        <source>Usa &quot;soffiora --help&quot; per l&apos;elenco delle opzioni.</source>
        <translation>Use &quot;soffiora --help&quot; for the list of options.</translation>
    </message>
    <message>
        <source>scrittura incompleta</source>
        <translation>incomplete write</translation>
    </message>
    <message>
        <source>errore di scrittura: standard output: %1</source>
        <translation>write error: standard output: %1</translation>
    </message>
</context>
<context>
    <name>ComparisonExport</name>
    <message>
        <source>Salvato</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Confronto salvato con successo: %1</source>
        <translation>Comparison saved: %1</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Impossibile salvare il confronto: %1</source>
        <translation>Could not save the comparison: %1</translation>
    </message>
</context>
<context>
    <name>ComparisonExportTexts</name>
    <message>
        <source>Voce</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Valore migliore</source>
        <translation>Best value</translation>
    </message>
    <message>
        <source>Produzione eolica attesa per mese (kWh)</source>
        <translation>Expected wind production per month (kWh)</translation>
    </message>
    <message>
        <source>, scaricato il %1</source>
        <translation>, downloaded on %1</translation>
    </message>
    <message>
        <source>Fonti dei dati: %1. Le cifre sono stime modellate, non misure: una prima stima, da confermare con una misura del vento nel sito.</source>
        <translation>Data sources: %1. The figures are modelled estimates, not measurements: a first estimate, to be confirmed by a wind measurement on site.</translation>
    </message>
    <message>
        <source>Confronto tra località</source>
        <translation>Comparison of places</translation>
    </message>
    <message>
        <source>Report Soffiora del %1 · %2 località a confronto</source>
        <translation>Soffiora report of %1 · %2 places compared</translation>
    </message>
    <message>
        <source>* il valore migliore della riga</source>
        <translation>* the best value of the row</translation>
    </message>
    <message>
        <source>Rosa dei venti</source>
        <translation>Wind rose</translation>
    </message>
</context>
<context>
    <name>ComparisonTexts</name>
    <message>
        <source>turbina %1 kW</source>
        <translation>%1 kW turbine</translation>
    </message>
    <message>
        <source>Località</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Online (Meteoblue)</source>
        <translation>Online (Meteoblue)</translation>
    </message>
    <message>
        <source>Offline (Stime)</source>
        <translation>Offline (Estimates)</translation>
    </message>
    <message>
        <source>Provincia e regione (o paese)</source>
        <translation>Province and region (or country)</translation>
    </message>
    <message>
        <source>Sorgente dati</source>
        <translation>Data source</translation>
    </message>
    <message>
        <source>Data download</source>
        <translation>Download date</translation>
    </message>
    <message>
        <source>Turbine</source>
        <translation>Turbines</translation>
    </message>
    <message>
        <source>Produzione eolica lorda (kWh/anno)</source>
        <translation>Gross wind production (kWh/year)</translation>
    </message>
    <message>
        <source>Produzione eolica attesa (kWh/anno)</source>
        <translation>Expected wind production (kWh/year)</translation>
    </message>
    <message>
        <source>Produzione solare lorda (kWh/anno)</source>
        <translation>Gross solar production (kWh/year)</translation>
    </message>
    <message>
        <source>Produzione solare attesa (kWh/anno)</source>
        <translation>Expected solar production (kWh/year)</translation>
    </message>
    <message>
        <source>Velocità media del vento (km/h)</source>
        <translation>Mean wind speed (km/h)</translation>
    </message>
    <message>
        <source>Giorni con vento ≥ %1 km/h (%)</source>
        <translation>Days with wind ≥ %1 km/h (%)</translation>
    </message>
</context>
<context>
    <name>Country</name>
    <message>
        <source>Altre località online</source>
        <translation>Other places online</translation>
    </message>
    <message>
        <source>Italia</source>
        <translation>Italy</translation>
    </message>
    <message>
        <source>Città del Vaticano</source>
        <translation>Vatican City</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Apri cartella</source>
        <translation>Open folder</translation>
    </message>
</context>
<context>
    <name>EstimateCommandTexts</name>
    <message>
        <source>Posizione</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>Località</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Provincia</source>
        <translation>Province</translation>
    </message>
    <message>
        <source>Regione</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Turbina %1 kW (kWh/anno)</source>
        <translation>Turbine %1 kW (kWh/year)</translation>
    </message>
    <message>
        <source>Produzione attesa (kWh/anno)</source>
        <translation>Expected production (kWh/year)</translation>
    </message>
    <message>
        <source>Solare %1 kWp (kWh/anno)</source>
        <translation>Solar %1 kWp (kWh/year)</translation>
    </message>
    <message>
        <source>Forse: %1</source>
        <translation>Perhaps: %1</translation>
    </message>
    <message>
        <source>file dati vuoto: nessuna località letta nella cartella %1</source>
        <translation>empty data file: no place read in the folder %1</translation>
    </message>
    <message>
        <source>file dati non trovati nella cartella %1</source>
        <translation>data files not found in the folder %1</translation>
    </message>
    <message>
        <source>formato non valido per --format: %1 (scegli %2)</source>
        <translation>invalid format for --format: %1 (choose %2)</translation>
    </message>
    <message>
        <source>potenza non valida per --kw: %1 (scegli %2)</source>
        <translation>invalid power for --kw: %1 (choose %2)</translation>
    </message>
    <message>
        <source>errore di scrittura: %1: %2</source>
        <translation>write error: %1: %2</translation>
    </message>
    <message>
        <source>le stime restano esatte fino a %1 unità</source>
        <translation>estimates stay exact up to %1 units</translation>
    </message>
    <message>
        <source>un numero intero maggiore di zero</source>
        <translation>a whole number greater than zero</translation>
    </message>
    <message>
        <source>quantità non valida per --quantity: %1 (%2)</source>
        <translation>invalid quantity for --quantity: %1 (%2)</translation>
    </message>
    <message>
        <source>località ambigua: %1</source>
        <translation>ambiguous place: %1</translation>
    </message>
    <message>
        <source>località non trovata: %1</source>
        <translation>place not found: %1</translation>
    </message>
    <message>
        <source>Usa &quot;soffiora --rank&quot; per l&apos;elenco delle località.</source>
        <translation>Use &quot;soffiora --rank&quot; for the list of places.</translation>
    </message>
    <message>
        <source>la località %1 non ha una stima di produzione</source>
        <translation>the place %1 has no production estimate</translation>
    </message>
    <message>
        <source>il formato %1 va scritto in un file: aggiungi --output FILE</source>
        <translation>the %1 format must be written to a file: add --output FILE</translation>
    </message>
    <message>
        <source>provincia non trovata: %1</source>
        <translation>province not found: %1</translation>
    </message>
    <message>
        <source>numero non valido per --top: %1 (%2)</source>
        <translation>invalid number for --top: %1 (%2)</translation>
    </message>
    <message>
        <source>troppo grande</source>
        <translation>too large</translation>
    </message>
    <message>
        <source>regione non trovata: %1</source>
        <translation>region not found: %1</translation>
    </message>
    <message>
        <source>nessuna località da elencare</source>
        <translation>no places to list</translation>
    </message>
    <message>
        <source>nessuna località da elencare con %1</source>
        <translation>no places to list with %1</translation>
    </message>
    <message>
        <source>%1 e %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>
* il valore migliore della riga
</source>
        <translation>
* the best value of the row
</translation>
    </message>
    <message>
        <source>manca il valore dell&apos;opzione --compare</source>
        <translation>missing value for option --compare</translation>
    </message>
    <message>
        <source>troppe località per --compare: %1 (al massimo %2)</source>
        <translation>too many places for --compare: %1 (at most %2)</translation>
    </message>
</context>
<context>
    <name>EstimateRulesTexts</name>
    <message>
        <source>Solare: stima offline</source>
        <translation>Solar: offline estimate</translation>
    </message>
    <message>
        <source>impianto %1 kWp</source>
        <translation>%1 kWp plant</translation>
    </message>
    <message>
        <source>Stima produzione solare per %1:</source>
        <translation>Solar production estimate for %1:</translation>
    </message>
    <message>
        <source>• 1 kWp: %1 kWh/anno</source>
        <translation>• 1 kWp: %1 kWh/year</translation>
    </message>
    <message>
        <source>• 2 kWp: %1 kWh/anno</source>
        <translation>• 2 kWp: %1 kWh/year</translation>
    </message>
    <message>
        <source>• 3 kWp: %1 kWh/anno</source>
        <translation>• 3 kWp: %1 kWh/year</translation>
    </message>
    <message>
        <source>Produzione Solare Lorda: %1 kWh/anno</source>
        <translation>Gross Solar Production: %1 kWh/year</translation>
    </message>
    <message>
        <source>Coeff. di Correzione: %1%</source>
        <translation>Correction Coeff.: %1%</translation>
    </message>
    <message>
        <source>Produzione Solare Attesa: %1 kWh/anno</source>
        <translation>Expected Solar Production: %1 kWh/year</translation>
    </message>
    <message>
        <source>%1 - produzione singola turbina %2 kW: %3 kWh/anno</source>
        <translation>%1 - single %2 kW turbine production: %3 kWh/year</translation>
    </message>
    <message>
        <source> (Online Meteoblue)</source>
        <translation> (Online Meteoblue)</translation>
    </message>
    <message>
        <source> - scaricato il %1</source>
        <translation> - downloaded on %1</translation>
    </message>
    <message>
        <source> - centralina: %1</source>
        <translation> - station: %1</translation>
    </message>
    <message>
        <source>Produzione da tabella Meteoblue: %1 kWh/anno</source>
        <translation>Production from Meteoblue table: %1 kWh/year</translation>
    </message>
    <message>
        <source>Produzione da tabella stime: %1 kWh/anno</source>
        <translation>Production from estimates table: %1 kWh/year</translation>
    </message>
    <message>
        <source>Coefficiente di correzione: %1%</source>
        <translation>Correction coefficient: %1%</translation>
    </message>
    <message>
        <source>Produzione attesa: %1 kWh/anno</source>
        <translation>Expected production: %1 kWh/year</translation>
    </message>
    <message>
        <source>Velocità</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>kWh/anno</source>
        <translation>kWh/year</translation>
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
    <name>HttpClientTexts</name>
    <message>
        <source>il server %1 ha rifiutato la connessione</source>
        <translation>the server %1 refused the connection</translation>
    </message>
    <message>
        <source>il server %1 ha chiuso la connessione prima della fine della risposta</source>
        <translation>the server %1 closed the connection before the end of the answer</translation>
    </message>
    <message>
        <source>server %1 non trovato: nome sconosciuto o nessuna connessione a Internet</source>
        <translation>server %1 not found: unknown name or no Internet connection</translation>
    </message>
    <message>
        <source>nessuna risposta da %1 entro %2 secondi</source>
        <translation>no answer from %1 within %2 seconds</translation>
    </message>
    <message>
        <source>connessione sicura (TLS) con %1 non riuscita: certificato non valido o non verificabile</source>
        <translation>secure connection (TLS) with %1 failed: certificate invalid or not verifiable</translation>
    </message>
    <message>
        <source>%1 rinvia a un altro indirizzo troppe volte</source>
        <translation>%1 redirects to another address too many times</translation>
    </message>
    <message>
        <source>%1 rinvia a un indirizzo non protetto (da https a http): rinvio non seguito</source>
        <translation>%1 redirects to an unprotected address (from https to http): redirect not followed</translation>
    </message>
    <message>
        <source>il proxy di rete non ha permesso di raggiungere %1</source>
        <translation>the network proxy did not allow reaching %1</translation>
    </message>
    <message>
        <source>%1 ha risposto con un errore (stato HTTP %2)</source>
        <translation>%1 answered with an error (HTTP status %2)</translation>
    </message>
    <message>
        <source>la connessione con %1 non è riuscita (errore di rete %2)</source>
        <translation>the connection with %1 failed (network error %2)</translation>
    </message>
    <message>
        <source>rete disattivata dall&apos;opzione --offline</source>
        <translation>network disabled by the --offline option</translation>
    </message>
    <message>
        <source>indirizzo non valido: %1</source>
        <translation>invalid address: %1</translation>
    </message>
    <message>
        <source>la risposta di %1 non è arrivata completa entro %2 secondi</source>
        <translation>the answer from %1 did not arrive complete within %2 seconds</translation>
    </message>
    <message>
        <source>la risposta di %1 supera la dimensione massima accettata (%2 byte)</source>
        <translation>the answer from %1 exceeds the largest size accepted (%2 bytes)</translation>
    </message>
    <message>
        <source>richiesta annullata</source>
        <translation>request cancelled</translation>
    </message>
</context>
<context>
    <name>InputsTexts</name>
    <message>
        <source>%1 o %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>Inserisci una quantità valida maggiore di zero.</source>
        <translation>Enter a valid quantity greater than zero.</translation>
    </message>
    <message>
        <source>Quantità troppo grande: massimo %1.</source>
        <translation>Quantity too large: at most %1.</translation>
    </message>
    <message>
        <source>File dati non trovati.
Crea almeno un file CSV con le colonne luogo, provincia, regione, kwh_1kw_annui, kwh_2kw_annui, kwh_3kw_annui.</source>
        <translation>Data files not found.
Create at least one CSV file with the columns luogo, provincia, regione, kwh_1kw_annui, kwh_2kw_annui, kwh_3kw_annui.</translation>
    </message>
    <message>
        <source>File dati vuoto: nessuna località letta.
Il file CSV ha bisogno di una riga per località sotto le colonne luogo, provincia, regione, kwh_1kw_annui, kwh_2kw_annui, kwh_3kw_annui.</source>
        <translation>Empty data file: no place read.
The CSV file needs one row per place under the columns luogo, provincia, regione, kwh_1kw_annui, kwh_2kw_annui, kwh_3kw_annui.</translation>
    </message>
    <message>
        <source>Seleziona una località valida.</source>
        <translation>Select a valid place.</translation>
    </message>
    <message>
        <source>Cerca e seleziona una località online.</source>
        <translation>Search for and select a place online.</translation>
    </message>
    <message>
        <source>&amp;Sorgente dati</source>
        <translation>Data &amp;source</translation>
    </message>
    <message>
        <source>Sorgente dati</source>
        <translation>Data source</translation>
    </message>
    <message>
        <source>&amp;Tipo turbina</source>
        <translation>&amp;Turbine type</translation>
    </message>
    <message>
        <source>Turbina eolica</source>
        <translation>Wind turbine</translation>
    </message>
    <message>
        <source>&amp;Quantità</source>
        <translation>&amp;Quantity</translation>
    </message>
    <message>
        <source>Quantità</source>
        <translation>Quantity</translation>
    </message>
</context>
<context>
    <name>Installation</name>
    <message>
        <source>Versione Beta %1</source>
        <translation>Beta Version %1</translation>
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
    <name>Months</name>
    <message>
        <source>Gen</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>Mag</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Giu</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>Lug</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>Ago</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>Ott</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>Dic</source>
        <translation>Dec</translation>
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
    <name>OutputFormatsTexts</name>
    <message>
        <source>Salva dati CSV</source>
        <translation>Save CSV data</translation>
    </message>
    <message>
        <source>File CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>File CSV salvato con successo: %1</source>
        <translation>CSV file saved: %1</translation>
    </message>
    <message>
        <source>Impossibile salvare il file CSV: %1</source>
        <translation>Could not save the CSV file: %1</translation>
    </message>
    <message>
        <source>il report di una pagina della finestra</source>
        <translation>the window&apos;s one-page report</translation>
    </message>
    <message>
        <source>Salva report PDF</source>
        <translation>Save PDF report</translation>
    </message>
    <message>
        <source>Documento PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Report salvato con successo: %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <source>Impossibile salvare il report: %1</source>
        <translation>Could not save the report: %1</translation>
    </message>
    <message>
        <source>%1 o %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>; con --estimate anche %1, %2</source>
        <translation>; with --estimate also %1, %2</translation>
    </message>
    <message>
        <source>; predefinito %1</source>
        <translation>; default %1</translation>
    </message>
    <message>
        <source>necessario con %1</source>
        <translation>required with %1</translation>
    </message>
</context>
<context>
    <name>OutsideFile</name>
    <message>
        <source>file o cartella inesistente</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>la cartella {folder} non esiste</source>
        <translation>the folder {folder} does not exist</translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>spazio esaurito sul disco</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>è una cartella, non un file</source>
        <translation>is a folder, not a file</translation>
    </message>
    <message>
        <source>una parte del percorso non è una cartella</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>il disco è di sola lettura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>chi leggeva l&apos;uscita l&apos;ha chiusa</source>
        <translation>the reader of the output closed it</translation>
    </message>
    <message>
        <source>errore di lettura o scrittura del dispositivo</source>
        <translation>device read or write error</translation>
    </message>
    <message>
        <source>nome troppo lungo</source>
        <translation>name too long</translation>
    </message>
    <message>
        <source>troppi collegamenti simbolici</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>troppi file aperti</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>scrittura non riuscita (errore {number})</source>
        <translation>write failed (error {number})</translation>
    </message>
    <message>
        <source>non è un file, un dispositivo a caratteri o una pipe</source>
        <translation>is not a file, a character device or a pipe</translation>
    </message>
    <message>
        <source>nessun programma legge dalla pipe</source>
        <translation>no program reads from the pipe</translation>
    </message>
</context>
<context>
    <name>PlaceSearch</name>
    <message>
        <source>Ricerca online in corso...</source>
        <translation>Searching online...</translation>
    </message>
    <message>
        <source>Ricerca in corso...</source>
        <translation>Searching...</translation>
    </message>
</context>
<context>
    <name>PlaceSearchTexts</name>
    <message>
        <source>la risposta della ricerca non è utilizzabile</source>
        <translation>the search answer cannot be used</translation>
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
    <name>ReportTexts</name>
    <message>
        <source>Voce</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Valore</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Località</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Paese</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Codice paese</source>
        <translation>Country code</translation>
    </message>
    <message>
        <source>Provincia</source>
        <translation>Province</translation>
    </message>
    <message>
        <source>Regione</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Latitudine</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitudine</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Sorgente dati</source>
        <translation>Data source</translation>
    </message>
    <message>
        <source>Data download</source>
        <translation>Download date</translation>
    </message>
    <message>
        <source>Sorgente dati solari</source>
        <translation>Solar data source</translation>
    </message>
    <message>
        <source>Turbina (kW)</source>
        <translation>Turbine (kW)</translation>
    </message>
    <message>
        <source>Quantità</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Produzione singola turbina (kWh/anno)</source>
        <translation>Single turbine production (kWh/year)</translation>
    </message>
    <message>
        <source>Produzione lorda (kWh/anno)</source>
        <translation>Gross production (kWh/year)</translation>
    </message>
    <message>
        <source>Coefficiente di correzione (%)</source>
        <translation>Correction coefficient (%)</translation>
    </message>
    <message>
        <source>Produzione attesa (kWh/anno)</source>
        <translation>Expected production (kWh/year)</translation>
    </message>
    <message>
        <source>Solare %1 kWp (kWh/anno)</source>
        <translation>Solar %1 kWp (kWh/year)</translation>
    </message>
    <message>
        <source>Produzione solare lorda (kWh/anno)</source>
        <translation>Gross solar production (kWh/year)</translation>
    </message>
    <message>
        <source>Produzione solare attesa (kWh/anno)</source>
        <translation>Expected solar production (kWh/year)</translation>
    </message>
    <message>
        <source>Le cifre del vento vengono dal clima modellato del sito meteo Meteoblue per questa località (velocità del vento per mese, rosa dei venti), scaricato il %1: sono stime da un modello meteorologico, non misure sul posto. La nuvolosità non è stata scaricata: le cifre del solare sono le stime offline del programma, da giorni di sole sintetici (%2). Una prima stima: per un impianto reale serve una misura del vento nel sito.</source>
        <translation>The wind figures come from the Meteoblue weather site&apos;s modelled climate for this place (wind speed per month, wind rose), downloaded on %1: they are estimates from a weather model, not measurements on site. The cloud cover was not downloaded: the solar figures are the program&apos;s offline estimates, from synthetic sunny days (%2). A first estimate: a real plant needs a wind measurement on site.</translation>
    </message>
    <message>
        <source>Le cifre vengono dal clima modellato del sito meteo Meteoblue per questa località (velocità del vento per mese, rosa dei venti, nuvolosità), scaricato il %1: sono stime da un modello meteorologico, non misure sul posto. Una prima stima: per un impianto reale serve una misura del vento nel sito.</source>
        <translation>The figures come from the Meteoblue weather site&apos;s modelled climate for this place (wind speed per month, wind rose, cloud cover), downloaded on %1: they are estimates from a weather model, not measurements on site. A first estimate: a real plant needs a wind measurement on site.</translation>
    </message>
    <message>
        <source>Il clima di questa località non è stato scaricato: le cifre sono le stime offline del programma, da una produzione annua di riferimento uguale per ogni località online e da un clima mensile, una rosa dei venti e giorni di sole sintetici, non da misure né da dati del luogo. Una prima stima: per un impianto reale serve una misura del vento nel sito.</source>
        <translation>This place&apos;s climate was not downloaded: the figures are the program&apos;s offline estimates, from a reference yearly production that is the same for every online place and from a synthetic monthly climate, wind rose and sunny days, not from measurements or data of the place. A first estimate: a real plant needs a wind measurement on site.</translation>
    </message>
    <message>
        <source>Le cifre sono stime modellate, non misure. La produzione annua della tabella offline viene da una formula approssimata di regione, altitudine e distanza dalla costa (vedi data-README.md nella documentazione installata con il programma, e la finestra Info); il clima mensile, la rosa dei venti e i giorni di sole sono sintetici. Una prima stima: per un impianto reale usa i dati online del programma o una misura del vento nel sito.</source>
        <translation>The figures are modelled estimates, not measurements. The offline table&apos;s yearly production comes from an approximate formula of region, altitude and distance from the coast (see data-README.md in the documentation installed with the program, and the Info window); the monthly climate, the wind rose and the sunny days are synthetic. A first estimate: for a real plant use the program&apos;s online data or a wind measurement on site.</translation>
    </message>
    <message>
        <source>non disponibili</source>
        <translation>not available</translation>
    </message>
    <message>
        <source>S</source>
        <comment>south</comment>
        <translation>S</translation>
    </message>
    <message>
        <source>N</source>
        <comment>north</comment>
        <translation>N</translation>
    </message>
    <message>
        <source>O</source>
        <comment>west</comment>
        <translation>W</translation>
    </message>
    <message>
        <source>E</source>
        <comment>east</comment>
        <translation>E</translation>
    </message>
    <message>
        <source>Stima di produzione eolica e solare</source>
        <translation>Wind and solar production estimate</translation>
    </message>
    <message>
        <source>Report Soffiora del %1 · prima stima per impianti mini eolici e fotovoltaici</source>
        <translation>Soffiora report of %1 · first estimate for small wind and photovoltaic plants</translation>
    </message>
    <message>
        <source>Paese: %1%2</source>
        <translation>Country: %1%2</translation>
    </message>
    <message>
        <source>Provincia: %1 · Regione: %2</source>
        <translation>Province: %1 · Region: %2</translation>
    </message>
    <message>
        <source>%1 · Coordinate: %2</source>
        <translation>%1 · Coordinates: %2</translation>
    </message>
    <message>
        <source>Impianto solare</source>
        <translation>Solar plant</translation>
    </message>
    <message>
        <source>Online (Meteoblue), scaricato il %1</source>
        <translation>Online (Meteoblue), downloaded on %1</translation>
    </message>
    <message>
        <source>Offline (Stime)</source>
        <translation>Offline (Estimates)</translation>
    </message>
    <message>
        <source>Impianto eolico</source>
        <translation>Wind plant</translation>
    </message>
    <message>
        <source>Impianto solare FV</source>
        <translation>Solar PV plant</translation>
    </message>
    <message>
        <source>Giorni al mese per fascia di velocità del vento</source>
        <translation>Days per month by wind speed range</translation>
    </message>
    <message>
        <source>Stima di produzione - %1</source>
        <translation>Production estimate - %1</translation>
    </message>
    <message>
        <source>impossibile creare il PDF</source>
        <translation>could not make the PDF</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>aggiunge la località mostrata al confronto</source>
        <translation>adds the place shown to the comparison</translation>
    </message>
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
    <name>TableLoadTexts</name>
    <message>
        <source>non è un file normale</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>file troppo grande (oltre %1 MB)</source>
        <translation>file too large (over %1 MB)</translation>
    </message>
    <message>
        <source>lettura non riuscita</source>
        <translation>read failed</translation>
    </message>
    <message>
        <source>lettura non riuscita (%1)</source>
        <translation>read failed (%1)</translation>
    </message>
    <message>
        <source>1 riga del file dati non letta (vedi registro)</source>
        <translation>1 row of the data file not read (see the log)</translation>
    </message>
    <message>
        <source>%1 righe del file dati non lette (vedi registro)</source>
        <translation>%1 rows of the data file not read (see the log)</translation>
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
        <source>Confronto</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Le località aggiunte con «Confronta», fianco a fianco</source>
        <translation>The places added with “Compare”, side by side</translation>
    </message>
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
    <name>soffiora::ComparisonList</name>
    <message>
        <source>«%1» era già nel confronto: la sua colonna ora mostra i dati attuali.</source>
        <translation>“%1” was already in the comparison: its column now shows the current data.</translation>
    </message>
    <message>
        <source>Il confronto contiene già %1 località, il massimo: rimuovine una per aggiungere «%2».</source>
        <translation>The comparison already holds %1 places, the most it takes: remove one to add “%2”.</translation>
    </message>
    <message>
        <source>«%1» aggiunta al confronto (%2 di %3).</source>
        <translation>“%1” added to the comparison (%2 of %3).</translation>
    </message>
</context>
<context>
    <name>soffiora::ComparisonView</name>
    <message>
        <source>Confronto</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Esporta confronto PDF…</source>
        <translation>Export comparison PDF…</translation>
    </message>
    <message>
        <source>Esporta confronto CSV…</source>
        <translation>Export comparison CSV…</translation>
    </message>
    <message>
        <source>Salva il confronto come pagina PDF (A4 orizzontale)</source>
        <translation>Save the comparison as a PDF page (A4 landscape)</translation>
    </message>
    <message>
        <source>Salva la tabella del confronto come CSV</source>
        <translation>Save the comparison&apos;s table as CSV</translation>
    </message>
    <message>
        <source>Applica a tutte</source>
        <translation>Apply to all</translation>
    </message>
    <message>
        <source>Ricalcola ogni località del confronto con la turbina e la quantità scelte</source>
        <translation>Recalculate every place of the comparison with the chosen turbine and quantity</translation>
    </message>
    <message>
        <source>Tabella del confronto</source>
        <translation>Comparison table</translation>
    </message>
    <message>
        <source>Una colonna per località, una riga per valore; ★ segna il migliore. Le frecce passano di cella in cella</source>
        <translation>One column per place, one row per value; ★ marks the best. The arrow keys move from cell to cell</translation>
    </message>
    <message>
        <source>Mostra</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Mostra di nuovo la località con i suoi dati</source>
        <translation>Show the place again with its data</translation>
    </message>
    <message>
        <source>Sposta la colonna a sinistra</source>
        <translation>Move the column left</translation>
    </message>
    <message>
        <source>Sposta la colonna a destra</source>
        <translation>Move the column right</translation>
    </message>
    <message>
        <source>Rimuovi la località dal confronto</source>
        <translation>Remove the place from the comparison</translation>
    </message>
    <message>
        <source>Nessuna località nel confronto. Calcola una località e premi «Confronta» (Ctrl+K), oppure scegli una riga della classifica e premi «Aggiungi al confronto». Si confrontano fino a %1 località.</source>
        <translation>No places in the comparison. Calculate a place and press “Compare” (Ctrl+K), or choose a row of the ranking and press “Add to comparison”. Up to %1 places can be compared.</translation>
    </message>
    <message>
        <source>%1 di %2 località a confronto. ★ segna il valore migliore di ogni riga.</source>
        <translation>%1 of %2 places compared. ★ marks the best value of each row.</translation>
    </message>
    <message>
        <source>nessun valore</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>%1, migliore</source>
        <translation>%1, best</translation>
    </message>
    <message>
        <source>Valore migliore della riga</source>
        <translation>Best value of the row</translation>
    </message>
    <message>
        <source>Rosa dei venti di %1</source>
        <translation>Wind rose of %1</translation>
    </message>
    <message>
        <source>Mostra di nuovo %1</source>
        <translation>Show %1 again</translation>
    </message>
    <message>
        <source>Mostra di nuovo %1 con i suoi dati, senza scaricarli di nuovo</source>
        <translation>Show %1 again with its data, without downloading them again</translation>
    </message>
    <message>
        <source>Sposta %1 a sinistra</source>
        <translation>Move %1 left</translation>
    </message>
    <message>
        <source>Sposta %1 a destra</source>
        <translation>Move %1 right</translation>
    </message>
    <message>
        <source>Rimuovi %1 dal confronto</source>
        <translation>Remove %1 from the comparison</translation>
    </message>
    <message>
        <source>Produzione eolica attesa mese per mese, barre raggruppate</source>
        <translation>Expected wind production month by month, grouped bars</translation>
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
        <source>Confronta</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Aggiungi la località mostrata al confronto</source>
        <translation>Add the place shown to the comparison</translation>
    </message>
    <message>
        <source>Non disponibile: nessun risultato mostrato da aggiungere al confronto.</source>
        <translation>Not available: no result shown to add to the comparison.</translation>
    </message>
    <message>
        <source>Aggiunge la località mostrata, con la sua turbina, quantità e fonte dati, al confronto.</source>
        <translation>Adds the place shown, with its turbine, quantity and data source, to the comparison.</translation>
    </message>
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
        <translation>Searc&amp;h places</translation>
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
        <source>Lingua:</source>
        <translation>Language:</translation>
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
        <source>Aggiungi al confronto</source>
        <translation>Add to comparison</translation>
    </message>
    <message>
        <source>Aggiunge la località della riga scelta al confronto, con la turbina e la quantità della classifica (%1)</source>
        <translation>Adds the chosen row&apos;s place to the comparison, with the ranking&apos;s turbine and quantity (%1)</translation>
    </message>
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
        <source>Le località del confronto hanno una turbina o una quantità diversa da quelle scelte (%1 × turbina %2 kW).</source>
        <translation>The places of the comparison have another turbine or quantity than those chosen (%1 × %2 kW turbine).</translation>
    </message>
    <message>
        <source>Salva confronto PDF</source>
        <translation>Save comparison PDF</translation>
    </message>
    <message>
        <source>Salva confronto CSV</source>
        <translation>Save comparison CSV</translation>
    </message>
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
