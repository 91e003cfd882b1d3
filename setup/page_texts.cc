// The installer's texts in German, Danish, Spanish and English.
#include "setup/page_texts.h"

#include "setup/choices.h"

namespace kq::setup {
namespace {

const PageTexts kGerman = {
    "KREUZWORTRÄTSEL",
    "SETUP",
    "&Weiter >",
    "&Nächste >",
    "&Abbrechen",
    "< &Zurück",
    "SETUP",
    "Willkommen zur KREUZWORTRÄTSEL Installation.\n\n"
    "Es wird empfohlen, daß Sie alle Windows Programme beenden, bevor Sie SETUP fortsetzen. "
    "Über ALT + TAB können Sie zwischen den Programmen wechseln. Sichern Sie Ihre Arbeit und "
    "beenden Sie die geöffneten Anwendungen.\n\n"
    "WARNUNG! Dieses Programm ist durch Urheberrechtsgesetze und internationale Abkommen "
    "geschützt. Unerlaubte Vervielfältigung oder Verbreitung dieses Programms oder eines Teils "
    "davon wird straf- und zivilrechtlich verfolgt.\n\n"
    "Um die Installation fortzusetzen, klicken Sie auf 'Weiter'. Mit 'Abbrechen' verlassen Sie "
    "das Installationsprogramm.",
    "Platz auf der Festplatte angeben",
    "Platz auf der Festplatte angeben",
    "Das Installationsprogramm wird den Kreuzworträtselprogram auf Ihren Computer einlegen. In "
    "die Bibliothek die unten angegeben ist.\n\n"
    "Wenn es da ist, sollen Sie bloß mit der linken Maustaste auf die 'Nächste'-Taste klicken.\n\n"
    "Wenn Sie wünschen den Kreuzworträtselprogram in eine andere Bibliothek zu installieren, "
    "müssen Sie auf die 'Browse'-Taste klicken um eine neue Bibliothek anzugeben.",
    "B&rowse...",
    "Rätsel NOVA",
    "Bibliothek wählen",
    "&OK",
    "&Abbrechen",
    "Pfad:",
    "Rätsel ordner:",
    "Bibliothek:",
    "Laufwerk:",
    "Vorhandener Speicherplatz:",
    "Geben Sie an, wo auf der Festplatte KREUZWORTRÄTSEL installiert werden soll.",
    "SETUP Type",
    "Wählen Sie die Installation",
    {"Typisch", "Manuell", "Kompakt"},
    {"Das Programm wird mit den gängigen Anwendungen installiert. Für die meisten Benutzer "
     "empfohlen.",
     "Hier legen Sie die zu installierenden Optionen selbst fest. Für erfahrene Benutzer "
     "empfohlen.",
     "Das Programm wird mit den minimal benötigten Optionen installiert."},
    "Zielverzeichnis",
    "&Durchsuchen...",
    "Benötigter Speicherplatz:",
    "Vorhandener Speicherplatz:",
    "SETUP wählen",
    "Wählen Sie die Programme, die Sie installieren möchten:",
    "Löser",
    "Generator",
    "Rivizari",
    "Kompakt:",
    "Sprache des Programms:",
    "Sprache der Hilfsdateien:",
    "Sprache der Wörterbücher:",
    "SETUP Name der Programmgruppe",
    "Rätsel",
    "Programmgruppe:",
    "Vorhandene Ordner:",
    "SETUP fügt in die unten aufgeführte Programmgruppe neue Symbole hinzu. Sie können einen "
    "neuen Ordnernamen eingeben oder einen aus der Liste 'Vorhandene Ordner' auswählen.\n\n"
    "Wählen Sie 'Weiter', um den Vorgang fortzusetzen.",
    "SETUP fertig zur Installation",
    "Gewählten Einstellungen:",
    {"Der Typ vom Installieren:", "Zielverzeichnis:", "Zielordner:"},
    "SETUP ist jetzt bereit, die Installation auf Ihrem Computer durchzuführen. Klicken Sie auf "
    "'Zurück', wenn Sie die gewählte Einstellungen nochmals ändern möchten.\n\n"
    "Mit 'Weiter' starten Sie die Installation mit den gewählten Einstellungen.",
    "SETUP abbrechen",
    "&Fortsetzen >",
    "&Abbrechen",
    "SETUP wurde nicht abgeschlossen. Wenn Sie SETUP jetzt verlassen, wird KREUZWORTRÄTSEL nicht "
    "installiert.\n\n"
    "Klicken Sie auf 'Abbrechen', wenn Sie das SETUP verlassen möchten.\n"
    "Klicken Sie auf 'Fortsetzen', wenn Sie zur Installation zurückkehren wollen.",
    "KREUZWORTRÄTSEL ",
    "Sie müssen mindestens ein Programm oder mehr auswählen, um die Installation fortzuführen.",
    "SETUP ist gestartet",
    "KREUZWORTRÄTSEL  wird gerade auf Ihrem Computer installiert. Bitte haben Sie einen Moment "
    "Geduld.",
    "SETUP ist fertig",
    "&Beenden",
    "KREUZWORTRÄTSEL ist jetzt auf Ihrem Computer installiert worden.\n\n"
    "Über die Taskleiste Start, im Ordner Programme finden Sie das Untermenü Rätsel NOVA. Mit den "
    "darin installierten Verknüpfungen können Sie die gewünschten Programme starten.\n\n"
    "Beenden Sie jetzt das Installationsprogramm SETUP.\n\n",
    "Bestätigung",
    "&Ja",
    "&Nein",
};

const PageTexts kDanish = {
    "KRYDS OG TVÆRS",
    "Installation",
    "&Fortsæt >",
    "&Fortsæt >",
    "&Afbryd",
    "< &Tilbage",
    "Installation af Kryds og Tværs Programmer",
    "Velkommen til installationen af Kryds og Tværs programmerne.\n\n"
    "Det anbefales, at du afslutter alle andre programmer, før du fortsætter installationen.\n\n"
    "Klik på 'Fortsæt' for at fortsætte installationen, eller på 'Afbryd' for at afslutte den.",
    "Udpeg plads på harddisk",
    "Udpeg plads på harddisk",
    "Installationsprogrammet installerer Kryds og Tværs programmerne i biblioteket nedenfor.\n\n"
    "Klik på 'Fortsæt' for at installere dér.\n\n"
    "Klik på 'Gennemse...' for at installere i et andet bibliotek.",
    "Gennemse...",
    "Kryds NOVA",
    "Vælg bibliotek",
    "&OK",
    "&Annuller",
    "Sti:",
    "Kryds og Tværs mappe:",
    "Bibliotek:",
    "Drev:",
    "Plads til rådighed:",
    "Angiv, hvor på harddisken Kryds og Tværs skal installeres.",
    "Type af installation",
    "Vælg installation",
    {"Typisk", "Selvvalgt", "Kompakt"},
    {"Programmerne installeres med de almindelige dele. Anbefales til de fleste brugere.",
     "Du vælger selv, hvad der skal installeres. Anbefales til erfarne brugere.",
     "Programmerne installeres med det mindst nødvendige."},
    "Udpeg plads på harddisk",
    "B&rowse...",
    "Plads nødvendig:",
    "Plads på harddisk ialt:",
    "Vælg programmer",
    "Vælg de programmer du ønsker at installere:",
    "Løser",
    "Dozizo",
    "Didivo",
    "Kompakt installation:",
    "Programmets hovedsprog:",
    "Sprog for hjælpefiler:",
    "Primært sprog for ordbog:",
    "Vælg Program Mappe",
    "Kryds og Tværs",
    "Program Mappe:",
    "Eksisterende Program Mapper:",
    "Programikonerne lægges i programmappen nedenfor. Du kan skrive et nyt navn eller vælge en "
    "af de eksisterende mapper.\n\nKlik på 'Fortsæt' for at gå videre.",
    "Færdiggør Installation",
    "Valgte indstillinger:",
    {"Installations type:", "Installeres i biblioteket:", "Programikoner lægges i folderen:"},
    "Installationen er klar til at begynde. Klik på 'Tilbage' for at ændre indstillingerne.\n\n"
    "Klik på 'Fortsæt' for at installere med de valgte indstillinger.",
    "Afbryd installationen",
    "&Fortsæt",
    "&Afslut",
    "Installationen er ikke færdig. Afslutter du nu, bliver Kryds og Tværs ikke installeret.\n\n"
    "Klik på 'Afslut' for at forlade installationen.\n"
    "Klik på 'Fortsæt' for at vende tilbage til installationen.",
    "Kryds og Tværs ",
    "Du skal vælge mindst et program, som du vil installere inden du kan gå videre.",
    "Installations-processen er i gang",
    "Vent venligst mens Kryds og Tværs programmet er ved at blive installeret på din computer "
    "(det kan tage op til 15-20 minutter).",
    "Installationen er fuldendt",
    "&Afslut",
    "Kryds og Tværs programmet er nu installeret på din computer.\n\n"
    "Du kan starte Kryds og Tværs programmerne ved at dobbelt-klikke med venstre museknap på en "
    "af nye ikoner, der nu er installeret.\n\n"
    "Klik med musen på Afslut-knappen for at afslutte installations-programmet.\n\n",
    "Bekræftelse",
    "&Ja",
    "&Nej",
};

const PageTexts kSpanish = {
    "CRUCIGRAMAS",
    "Instalación",
    "&Próximo >",
    "&Próximo >",
    "&Cancelar",
    "< &Atrás",
    "Instalación del programa de crucigramas",
    "Bienvenido a la instalación de los programas de crucigramas.\n\n"
    "Le recomendamos que cierre todos los demás programas antes de continuar.\n\n"
    "Oprima 'Próximo' para continuar o 'Cancelar' para salir de la instalación.",
    "Elegir el sitio de destinación",
    "Sitio de destinación.",
    "El programa de instalación instalará los crucigramas en el directorio indicado abajo.\n\n"
    "Oprima 'Próximo' para instalarlos allí.\n\n"
    "Oprima 'Explorar...' para elegir otro directorio.",
    "Explorar...",
    "Crucigrama NOVA",
    "Elija un directorio",
    "&OK",
    "&Cancelar",
    "Destino:",
    "El nombre del Grupo:",
    "Directorio:",
    "Disc drive:",
    "Espacio disponible:",
    "Indique dónde en el disco duro se instalarán los crucigramas.",
    "Tipo de instalación",
    "Elija el tipo de instalación que Ud. prefiere:",
    {"Clásico", "Sofisticado", "Compacto"},
    {"Los programas se instalan con las opciones más comunes. Recomendado para la mayoría.",
     "Ud. elige las opciones que se instalan. Recomendado para usuarios expertos.",
     "Los programas se instalan con las opciones mínimas."},
    "Directorio de destino",
    "&Explorar...",
    "Espacio necesario:",
    "Espacio disponible:",
    "Seleccione los programas",
    "Elija qué programas desea Ud. instalar:",
    "El Daroruduador",
    "El Rudiruditor",
    "El Diseñador",
    "Instalación compacta:",
    "Lengua del programa:",
    "Lengua de ayuda (on-line):",
    "Lengua del diccionario:",
    "Seleccione el nombre del grupo de programas",
    "Crucigrama",
    "El nombre del grupo:",
    "Otros grupos:",
    "Los iconos de los programas se colocarán en el grupo indicado abajo. Puede escribir un "
    "nombre nuevo o elegir uno de la lista.\n\nOprima 'Próximo' para continuar.",
    "Comienza copias de archivos",
    "Colocación actual:",
    {"Tipo del instalaciòn:", "Destino:", "El nombre del grupo:"},
    "La instalación está lista para comenzar. Oprima 'Atrás' para cambiar la colocación.\n\n"
    "Oprima 'Próximo' para instalar con la colocación actual.",
    "Salida de la instalación",
    "&Reanudar",
    "&Salir",
    "La instalación no ha terminado. Si sale ahora, los crucigramas no se instalarán.\n\n"
    "Oprima 'Salir' para salir de la instalación.\n"
    "Oprima 'Reanudar' para volver a la instalación.",
    "Crucigramas ",
    "Ud. deberá elegir uno o varios programas para la instalación antes de continuar.",
    "El programa de instalación está copiando archivos",
    "Por Favor, espere a que el programa de Crucigramas sea  instalado en su ordenador (es "
    "posible que el proceso de instalación dure de 15 a 20 minutos).",
    "Instalación terminada",
    "&Terminar",
    "El proceso de instalación ha sido completado.\n\n"
    "Si desea comenzar a usar los programas de Crucigramas, deberá oprimir en el botón de "
    "empezar, donde aparecerán los nuevos iconos instalados.\n\n"
    "Oprima Terminar para acabar la instalación.\n\n",
    "Confirmación",
    "&Sí",
    "&No",
};

const PageTexts kEnglish = {
    "CROSSWORD",
    "Setup",
    "&Next >",
    "&Next >",
    "&Cancel",
    "< &Back",
    "Installation of Crossword programs",
    "Welcome to the installation of the crossword programs.\n\n"
    "It is recommended that you close all other programs before you continue.\n\n"
    "Click 'Next' to continue, or 'Cancel' to leave Setup.",
    "Choose destination location",
    "Choose destination location",
    "Setup will install the crossword programs in the folder below.\n\n"
    "To install there, click 'Next'.\n\n"
    "To install in another folder, click 'Browse' and choose it.",
    "B&rowse...",
    "Crossword NOVA",
    "Choose directory",
    "&OK",
    "&Cancel",
    "Path:",
    "Crossword folder:",
    "Directory:",
    "Drive:",
    "Space available:",
    "Choose where on the disk the crossword programs are to be installed.",
    "Setup Type",
    "Select the type of Setup you prefer:",
    {"Typical", "Custom", "Compact"},
    {"The programs are installed with the most common options. Recommended for most users.",
     "You choose the options to install. Recommended for advanced users.",
     "The programs are installed with the minimum required options."},
    "Destination directory",
    "B&rowse...",
    "Space required:",
    "Space available:",
    "Select programs",
    "Choose the programs you want to install:",
    "The Lexomat",
    "The Builder",
    "The Rorizarev",
    "Compact installation:",
    "Main language:",
    "Language for online help:",
    "Primary language for dictionary:",
    "Select Program Folder",
    "Crossword",
    "Program Folder:",
    "Existing Folders:",
    "Setup will add program icons to the program folder below. You may type a new folder name, "
    "or select one from the existing folders list.\n\nClick 'Next' to continue.",
    "Start Copying Files",
    "Current Settings:",
    {"Setup Type:", "Target Directory:", "Target Folder:"},
    "Setup is ready to install the programs on your computer. Click 'Back' to change the "
    "settings.\n\nClick 'Next' to begin the installation with the current settings.",
    "Exit Setup",
    "&Resume",
    "E&xit Setup",
    "Setup is not complete. If you quit now, the crossword programs will not be installed.\n\n"
    "Click 'Exit Setup' to leave Setup.\n"
    "Click 'Resume' to return to Setup.",
    "Crossword ",
    "You have to choose to install one or more programs, before you can continue.",
    "The Setup program is copying files",
    "Please wait while the crossword programs is installed to your computer (it can take up to "
    "15-20 minutes).",
    "Setup complete",
    "&Finish",
    "The crossword program is now installed to your computer.\n\n"
    "You may launch the applications by selecting the new icons installed. Do this through the "
    "Start Menu.\n\n"
    "Click Finish to complete Setup.\n\n",
    "Confirmation",
    "&Yes",
    "&No",
};

}  // namespace

const PageTexts& TextsFor(int installer_language) {
  return ByLanguage(installer_language, kGerman, kDanish, kSpanish, kEnglish);
}

}  // namespace kq::setup
