/*
 * Holds the host's messages as compile-time constants, with the three translations of each side by
 * side. tr() picks one by the language setHostLanguage() stored, and the caller then fills the
 * numbered places with QString::arg(). setHostLanguage() has to run before the first tr(), since a
 * text fetched earlier comes out in Portuguese. The places are numbered by meaning, so a
 * translation may put them in its own order but must use the same numbers. The constants are
 * inline, so several source files can include them without duplicate definitions.
 */
#pragma once
// The host's own words in the session's three languages (1 Portuguese, 2 Spanish, 3 English,
// as --language gives them). Kept in the program rather than in a translator file: the command
// line is answered before there is an application object, and without a display.
#include <QString>

// An aggregate without a constructor, so that the texts can be constexpr. The initializers go by
// position, Portuguese, Spanish, English: two strings swapped by mistake still compile and show
// the wrong language.
struct HostText {
    // tr() decodes these strings with QString::fromUtf8(), so the file must be saved and compiled
    // as UTF-8 for letters such as "ç" to come out right. They point to string literals, which
    // live for the whole run and are not to be freed.
    const char* portuguese;
    const char* spanish;
    const char* english;
};

// The language of the session, from the text of --language; anything but 2 or 3 is Portuguese,
// as the library reads the same value.
void setHostLanguage(const QString& language);
// Builds a new QString from the language stored at that moment; one fetched earlier does not
// follow a later change of language. Places such as %1 are still open in the result, and the
// caller fills them.
QString tr(const HostText& text);
// 1, 2 or 3, as set above.
int hostLanguage();

namespace texts {
// Command line
inline constexpr HostText usage{"Uso: %1 [opções]", "Uso: %1 [opciones]", "Usage: %1 [options]"};
// helpText() puts this under the usage line and adds the line end and a blank line itself, so the
// text carries none.
inline constexpr HostText description{"Abre o cadastro de destinos de abate.", "Abre el registro de destinos de faena.",
                                      "Opens the slaughter-destination registry."};
// Heading of the option list. The colon belongs to the text, as helpText() adds only the line end.
inline constexpr HostText options{"Opções:", "Opciones:", "Options:"};
// Like the other texts named in optionSpecs(), this is the right-hand column of one help row.
// helpText() neither wraps it nor calls arg() on it: a line break would upset the columns, and a
// %1 would be printed as it stands.
inline constexpr HostText helpOption{"Mostra esta ajuda.", "Muestra esta ayuda.", "Shows this help."};
// Only this description is translated; what --version prints is the program's file name and
// KALVO_VERSION, the same in each language.
inline constexpr HostText versionOption{"Mostra a versão e termina.", "Muestra la versión y termina.",
                                        "Shows the version and ends."};
// Last line of the help. %1 is the result of defaultDatabaseFolder() with the platform's
// separators, so users see the real folder of their own account.
inline constexpr HostText defaultDatabase{"Sem --database nem --postgres, o banco de demonstração fica em %1.",
                                          "Sin --database ni --postgres, la base de demostración está en %1.",
                                          "Without --database or --postgres, the demo database is in %1."};
// The folder can be given as --database DIR, --database=DIR, -d DIR or -dDIR; parseHostOptions()
// makes it absolute in each case.
inline constexpr HostText databaseOption{
    "Pasta do banco embarcado (criada com dados de demonstração se não existir).",
    "Carpeta de la base de datos integrada (se crea con datos de demostración si no existe).",
    "Folder of the embedded database (created with demo data when missing)."};
// The quotes in the example matter to the shell: the connection string contains blanks and must
// arrive as one argument. Without them the value would be just host=srv, and dbname=kalvo would be
// refused as an unexpected argument.
inline constexpr HostText postgresOption{
    "Conecta a um servidor PostgreSQL (cadeia de conexão libpq, por exemplo \"host=srv dbname=kalvo user=joao\"); "
    "um banco vazio recebe as tabelas e os dados de demonstração.",
    "Se conecta a un servidor PostgreSQL (cadena de conexión libpq, por ejemplo \"host=srv dbname=kalvo user=joao\"); "
    "una base vacía recibe las tablas y los datos de demostración.",
    "Connects to a PostgreSQL server (libpq connection string, e.g. \"host=srv dbname=kalvo user=joao\"); "
    "an empty database gets the tables and the demo data."};
// A switch: giving it sets HostOptions::createSchema, and --create-schema=1 is refused with
// noValueAllowed.
inline constexpr HostText createSchemaOption{
    "Com --postgres: cria as tabelas do sistema também num banco que já guarda objetos de outra aplicação.",
    "Con --postgres: crea las tablas del sistema también en una base que ya guarda objetos de otra aplicación.",
    "With --postgres: creates the system's tables also in a database that already holds another application's objects."};
// The option is worded as a negative and stored as a positive: with --no-demo,
// HostOptions::withDemoData is false, and without it true.
inline constexpr HostText noDemoOption{
    "Um banco criado agora (pasta nova ou tabelas no servidor) fica sem dados de demonstração, para produção.",
    "Una base creada ahora (carpeta nueva o tablas en el servidor) queda sin datos de demostración, para producción.",
    "A database created now (a new folder, or the tables on a server) gets no demo data, for production."};
// Names two options just as they are typed. These are plain literals, so renaming an option in
// optionSpecs() means changing the three strings by hand as well.
inline constexpr HostText databaseForeign{
    "O banco não contém as tabelas do sistema e guarda objetos de outra aplicação; nada foi criado nele. "
    "Para criar as tabelas do sistema nele mesmo assim, use --create-schema (com --no-demo, sem dados de demonstração).",
    "La base no contiene las tablas del sistema y guarda objetos de otra aplicación; no se creó nada en ella. "
    "Para crear las tablas del sistema en ella de todos modos, use --create-schema (con --no-demo, sin datos de demostración).",
    "The database does not hold the system's tables and holds another application's objects; nothing was created in it. "
    "To create the system's tables in it anyway, use --create-schema (with --no-demo, without demo data)."};
// The numbers must agree with those setHostLanguage() accepts and tr() switches on. A fourth
// language needs this text, both functions and a new field in HostText changed together.
inline constexpr HostText languageOption{"Idioma: 1 português, 2 espanhol, 3 inglês.", "Idioma: 1 portugués, 2 español, 3 inglés.",
                                         "Language: 1 Portuguese, 2 Spanish, 3 English."};
// The default is "1". The value has to be a whole number, so "A1" is answered with
// companyNotACode.
inline constexpr HostText companyOption{"Empresa padrão da sessão.", "Empresa predeterminada de la sesión.",
                                        "Default company of the session."};
// The name is trimmed and put in capitals before it is stored: " joao " becomes "JOAO".
inline constexpr HostText userOption{"Usuário do banco.", "Usuario de la base de datos.", "Database user."};
inline constexpr HostText modelessOption{"Abre a janela sem bloquear (não modal).", "Abre la ventana sin bloquear (no modal).",
                                         "Opens the window without blocking (modeless)."};
// screenshotProblem() looks at the path while the command line is read, so a missing folder is
// reported before the host gets any options to run with.
inline constexpr HostText screenshotOption{"Grava a primeira janela da biblioteca neste PNG e a fecha.",
                                           "Guarda la primera ventana de la biblioteca en este PNG y la cierra.",
                                           "Saves the library's first window to this PNG and closes it."};
// A leading "~/" is expanded, but a relative path stays relative here, unlike the folders of
// --database, --backup and --restore.
inline constexpr HostText pluginOption{"Caminho da biblioteca do cadastro.", "Ruta de la biblioteca del registro.",
                                       "Path of the registry library."};
// Without --database, the folder handed on together with this option is the default one; only
// --restore insists on --database.
inline constexpr HostText backupOption{
    "Grava uma cópia de segurança do banco embarcado de --database nesta pasta nova ou vazia, com as estações "
    "trabalhando, e termina.",
    "Guarda una copia de seguridad de la base integrada de --database en esta carpeta nueva o vacía, con las estaciones "
    "trabajando, y termina.",
    "Writes a backup of the embedded database of --database into this new or empty folder, while workstations work, "
    "and ends."};
// The direction is the reverse of --backup: the option's own value is the folder read, and
// --database names the folder written.
inline constexpr HostText restoreOption{
    "Restaura a cópia de segurança desta pasta na pasta de --database (nova ou vazia) e termina.",
    "Restaura la copia de seguridad de esta carpeta en la carpeta de --database (nueva o vacía) y termina.",
    "Restores the backup in this folder into the folder of --database (new or empty) and ends."};
// refuse() adds this as a second line to each reason it is given, so those texts need no such hint
// of their own.
inline constexpr HostText seeHelp{"Use --help para ver as opções.", "Use --help para ver las opciones.",
                                  "Use --help to see the options."};
// %1 is the name without an attached value: for --colour=red it is "--colour", for -x5 it is "-x".
inline constexpr HostText unknownOption{"Opção desconhecida: %1", "Opción desconocida: %1", "Unknown option: %1"};
// For an argument that belongs to no option: a bare word, an empty argument or a lone "-".
// Portuguese and Spanish happen to use the same words.
inline constexpr HostText unexpectedArgument{"Argumento inesperado: %1", "Argumento inesperado: %1", "Unexpected argument: %1"};
// Reached when an option that takes a value is the last argument and has nothing attached.
// "--user=" gives emptyValue instead.
inline constexpr HostText missingValue{"Falta o valor da opção %1.", "Falta el valor de la opción %1.", "The option %1 needs a value."};
// Also the answer to "-hx", which the parser splits into "-h" and the value "x": short switches
// cannot be bundled behind one dash.
inline constexpr HostText noValueAllowed{"A opção %1 não aceita valor.", "La opción %1 no admite valor.",
                                         "The option %1 takes no value."};
// Blanks count as empty, so a user name of two spaces is refused too. --language is not among the
// options checked this way; an empty value there gives Portuguese.
inline constexpr HostText emptyValue{"O valor da opção %1 não pode ser vazio.", "El valor de la opción %1 no puede estar vacío.",
                                     "The value of the option %1 cannot be empty."};
// %1 is the value after trimming, so " 12a " is shown as "12a". A whole number too large for 64
// bits gets the same answer, because toLongLong() fails on it as well.
inline constexpr HostText companyNotACode{"O valor da opção --company deve ser um código de empresa (número inteiro): %1",
                                          "El valor de la opción --company debe ser un código de empresa (número entero): %1",
                                          "The value of the option --company must be a company code (a whole number): %1"};
// Shown for the pair in either order. A blank value in one of them is reported first, with
// emptyValue.
inline constexpr HostText databaseOrServer{"Use --database ou --postgres, não os dois.", "Use --database o --postgres, no ambos.",
                                           "Use --database or --postgres, not both."};
// Refusing the pair is what keeps at most one of backupFolder and restoreFolder set in
// HostOptions.
inline constexpr HostText backupOrRestore{"Use --backup ou --restore, não os dois.", "Use --backup o --restore, no ambos.",
                                          "Use --backup or --restore, not both."};
// %1 is the option that was given, so one text serves both. --restore with --postgres gets this
// answer and not restoreNeedsDatabase, because this check comes earlier.
inline constexpr HostText copyNotOnServer{
    "%1 é para o banco embarcado (--database). Num servidor, use pg_dump e pg_restore (veja o README).",
    "%1 es para la base integrada (--database). En un servidor, use pg_dump y pg_restore (vea el README).",
    "%1 is for the embedded database (--database). On a server, use pg_dump and pg_restore (see the README)."};
// The parser only asks whether --database is present; it does not look into the folder.
inline constexpr HostText restoreNeedsDatabase{
    "--restore precisa de --database com a pasta (nova ou vazia) onde restaurar.",
    "--restore necesita --database con la carpeta (nueva o vacía) donde restaurar.",
    "--restore needs --database with the (new or empty) folder to restore into."};
// %1 is the path after "~" was expanded and %2 its absolute folder: for "out/a.png" started in
// /work, %2 is /work/out. Both go in through one arg(path, folder) call, so a "%2" inside a file
// name is not taken for a place to fill.
inline constexpr HostText screenshotFolderMissing{"A imagem não pode ser gravada em %1: a pasta %2 não existe.",
                                                  "La imagen no se puede guardar en %1: la carpeta %2 no existe.",
                                                  "The picture cannot be saved to %1: the folder %2 does not exist."};
// Covers two cases: an existing file that may not be overwritten, and a new file in a folder that
// may not be written to.
inline constexpr HostText screenshotNotWritable{"A imagem não pode ser gravada em %1: sem permissão de escrita.",
                                                "La imagen no se puede guardar en %1: sin permiso de escritura.",
                                                "The picture cannot be saved to %1: no permission to write."};
inline constexpr HostText screenshotIsFolder{"A imagem não pode ser gravada em %1: é uma pasta.",
                                             "La imagen no se puede guardar en %1: es una carpeta.",
                                             "The picture cannot be saved to %1: it is a folder."};

// Display
inline constexpr HostText noDisplay{
    "Não há tela para abrir a janela: nem DISPLAY nem WAYLAND_DISPLAY estão definidas.\n"
    "Sem tela, grave a janela numa imagem:\n  QT_QPA_PLATFORM=offscreen %1 --screenshot /tmp/destino.png",
    "No hay pantalla para abrir la ventana: ni DISPLAY ni WAYLAND_DISPLAY están definidas.\n"
    "Sin pantalla, guarde la ventana en una imagen:\n  QT_QPA_PLATFORM=offscreen %1 --screenshot /tmp/destino.png",
    "There is no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
    "Without a display, save the window to a picture:\n  QT_QPA_PLATFORM=offscreen %1 --screenshot /tmp/destino.png"};

// The numbers differ from noDisplay above, where the program is %1: here %1 is the display and %2
// the program in the suggested command. The command has a line of its own so that it can be
// copied.
inline constexpr HostText displayUnreachable{
    "Não foi possível abrir a tela (%1): o servidor gráfico não responde ou não aceita este usuário.\n"
    "Sem tela, grave a janela numa imagem:\n  QT_QPA_PLATFORM=offscreen %2 --screenshot /tmp/destino.png",
    "No se pudo abrir la pantalla (%1): el servidor gráfico no responde o no acepta a este usuario.\n"
    "Sin pantalla, guarde la ventana en una imagen:\n  QT_QPA_PLATFORM=offscreen %2 --screenshot /tmp/destino.png",
    "The display (%1) could not be opened: the display server does not answer or does not accept this user.\n"
    "Without a display, save the window to a picture:\n  QT_QPA_PLATFORM=offscreen %2 --screenshot /tmp/destino.png"};

// Database
inline constexpr HostText databaseFailed{"Não foi possível abrir o banco de dados em %1.", "No se pudo abrir la base de datos en %1.",
                                         "The database in %1 could not be opened."};
// %1 is a single file, unlike in databaseFailed above, where it is the place of the whole
// database.
inline constexpr HostText databaseReadOnly{
    "O arquivo %1 é somente leitura: verifique as permissões da pasta e dos arquivos.",
    "El archivo %1 es de solo lectura: verifique los permisos de la carpeta y de los archivos.",
    "The file %1 is read-only: check the permissions of the folder and its files."};
// Asks the user to act on the other program, while copySourceBusy below reports a wait that ran
// out.
inline constexpr HostText databaseLocked{"O arquivo %1 está bloqueado por outro programa. Feche-o e tente novamente.",
                                         "El archivo %1 está bloqueado por otro programa. Ciérrelo e inténtelo de nuevo.",
                                         "The file %1 is locked by another program. Close it and try again."};
// As restoreOption says, a restore goes into a new or empty folder, so the damaged folder cannot
// be its target as it stands.
inline constexpr HostText databaseDamaged{"O arquivo %1 está danificado. Restaure-o de uma cópia de segurança.",
                                          "El archivo %1 está dañado. Restáurelo desde una copia de seguridad.",
                                          "The file %1 is damaged. Restore it from a backup."};
// Speaks of a file that is there but foreign; databaseFolderNotOurs is for a folder in which
// main.db is missing.
inline constexpr HostText databaseNotOurs{"O arquivo %1 não é um banco de dados deste sistema.",
                                          "El archivo %1 no es una base de datos de este sistema.",
                                          "The file %1 is not a database of this system."};
// Fits, for instance, --database /data/kalvo/main.db where the folder /data/kalvo was meant.
inline constexpr HostText databaseNotAFolder{"%1 não é uma pasta: informe em --database a pasta do banco de dados.",
                                             "%1 no es una carpeta: indique en --database la carpeta de la base de datos.",
                                             "%1 is not a folder: give --database the database's folder."};
// %2 is the folder in which %1 was to be made: for /data/kalvo/db, that is /data/kalvo.
inline constexpr HostText databaseFolderNotCreated{
    "A pasta %1 não pôde ser criada: verifique se a pasta %2 existe e se este usuário pode escrever nela.",
    "La carpeta %1 no se pudo crear: verifique que la carpeta %2 exista y que este usuario pueda escribir en ella.",
    "The folder %1 could not be created: check that the folder %2 exists and that this user may write in it."};
// The file name main.db is written out in all three strings, so a change of that name has to be
// made here too.
inline constexpr HostText databaseFolderNotOurs{
    "A pasta %1 não está vazia e não contém um banco de dados deste sistema (falta o arquivo main.db): "
    "informe a pasta de um banco existente, ou uma pasta nova ou vazia para criar um.",
    "La carpeta %1 no está vacía y no contiene una base de datos de este sistema (falta el archivo main.db): "
    "indique la carpeta de una base existente, o una carpeta nueva o vacía para crear una.",
    "The folder %1 is not empty and holds no database of this system (the file main.db is missing): "
    "give the folder of an existing database, or a new or empty folder to create one."};
// Server
inline constexpr HostText conninfoInvalid{
    "A cadeia de conexão de --postgres não é válida: use \"host=srv dbname=kalvo user=joao\" ou "
    "\"postgresql://joao@srv:5432/kalvo\" (valores com espaços entre aspas simples).",
    "La cadena de conexión de --postgres no es válida: use \"host=srv dbname=kalvo user=joao\" o "
    "\"postgresql://joao@srv:5432/kalvo\" (valores con espacios entre comillas simples).",
    "The connection string of --postgres is not valid: use \"host=srv dbname=kalvo user=joao\" or "
    "\"postgresql://joao@srv:5432/kalvo\" (values with blanks in single quotes)."};
// The reason comes last, after the colon, so that even one of several lines leaves the sentence
// whole.
inline constexpr HostText serverNotReached{"Não foi possível conectar ao servidor: %1", "No se pudo conectar al servidor: %1",
                                           "Could not connect to the server: %1"};
// %1 stands twice, and a single arg() value fills both places, which leaves the GRANT statement
// ready to copy. The SQL is the same in the three languages and must not be translated.
inline constexpr HostText loginNotMember{
    "O login %1 não é membro do papel kalvo_user. O administrador do servidor deve conceder: GRANT kalvo_user TO %1;",
    "El login %1 no es miembro del rol kalvo_user. El administrador del servidor debe concederlo: GRANT kalvo_user TO %1;",
    "The login %1 is not a member of the role kalvo_user. The server's administrator must grant it: GRANT kalvo_user TO %1;"};
// The order of the two statements matters: a role must exist before it can be granted. NOLOGIN
// makes it a role to be a member of, not one to connect with. As in loginNotMember, one value
// fills each %1.
inline constexpr HostText libraryRoleMissing{
    "O papel kalvo_user não existe no servidor. O administrador do servidor deve criá-lo e concedê-lo ao login %1: "
    "CREATE ROLE kalvo_user NOLOGIN; GRANT kalvo_user TO %1;",
    "El rol kalvo_user no existe en el servidor. El administrador del servidor debe crearlo y concederlo al login %1: "
    "CREATE ROLE kalvo_user NOLOGIN; GRANT kalvo_user TO %1;",
    "The role kalvo_user does not exist on the server. The server's administrator must create it and grant it to the login %1: "
    "CREATE ROLE kalvo_user NOLOGIN; GRANT kalvo_user TO %1;"};
// The two causes need different answers: a standby server accepts no writes whatever the login's
// rights, while the setting can be changed by the administrator. The setting's name is
// PostgreSQL's own and stays untranslated.
inline constexpr HostText loginReadOnly{
    "O login %1 não tem permissão de escrita no servidor: a sessão é somente leitura (um servidor em espera, ou "
    "default_transaction_read_only ligado para o login ou o banco). Use o servidor principal ou peça ao administrador "
    "que permita a escrita.",
    "El login %1 no tiene permiso de escritura en el servidor: la sesión es de solo lectura (un servidor en espera, o "
    "default_transaction_read_only activado para el login o la base). Use el servidor principal o pida al administrador "
    "que permita la escritura.",
    "The login %1 has no write permission on the server: the session is read-only (a standby server, or "
    "default_transaction_read_only set for the login or the database). Use the primary server or ask the administrator "
    "to allow writing."};
// Backup and restore of the embedded database
inline constexpr HostText backupDone{"Cópia de segurança de %1 gravada em %2 (%3 arquivos, %4 MB).",
                                     "Copia de seguridad de %1 guardada en %2 (%3 archivos, %4 MB).",
                                     "Backup of %1 written to %2 (%3 files, %4 MB)."};
// Takes four values in this order: source, target, number of files, size in MB. %2 stands twice,
// the second time in the option to open the result with, and one value fills both.
inline constexpr HostText restoreDone{
    "Banco de dados restaurado de %1 em %2 (%3 arquivos, %4 MB). Abra-o com --database %2.",
    "Base de datos restaurada de %1 en %2 (%3 archivos, %4 MB). Ábrala con --database %2.",
    "Database restored from %1 into %2 (%3 files, %4 MB). Open it with --database %2."};
// Promises that nothing was written to %2, so code may show it only when the target was left
// without any part of the copy. The cause is not included and needs a text of its own.
inline constexpr HostText backupFailed{"A cópia de segurança de %1 não foi feita; nada foi gravado em %2.",
                                       "La copia de seguridad de %1 no se hizo; no se guardó nada en %2.",
                                       "The backup of %1 was not made; nothing was written to %2."};
// Makes the same promise as backupFailed with the roles exchanged: %1 is the backup and %2 the
// folder that was to receive the database.
inline constexpr HostText restoreFailed{"A restauração de %1 não foi feita; nada foi gravado em %2.",
                                        "La restauración de %1 no se hizo; no se guardó nada en %2.",
                                        "The restore of %1 was not made; nothing was written to %2."};
// One text for two cases, a missing folder and an empty one. It mentions neither backup nor
// restore, so it suits the source of both.
inline constexpr HostText copySourceMissing{"Não há banco de dados em %1: a pasta não existe ou está vazia.",
                                            "No hay base de datos en %1: la carpeta no existe o está vacía.",
                                            "There is no database in %1: the folder does not exist or is empty."};
// %1 is the folder and %2 the one file that made it fail. A database here is a set of files, and a
// folder with only some of them does not count as one.
inline constexpr HostText copySourceIncomplete{
    "A pasta %1 não contém um banco de dados inteiro deste sistema: o arquivo %2 falta ou não é deste sistema.",
    "La carpeta %1 no contiene una base de datos entera de este sistema: el archivo %2 falta o no es de este sistema.",
    "The folder %1 holds no whole database of this system: the file %2 is missing or not of this system."};
// %2 is a single place for several versions, so they have to be joined into one text before arg()
// is called.
inline constexpr HostText copySourceVersions{
    "Os arquivos do banco de dados em %1 são de versões diferentes (%2): a pasta não está inteira.",
    "Los archivos de la base de datos en %1 son de versiones diferentes (%2): la carpeta no está entera.",
    "The files of the database in %1 are of different versions (%2): the folder is not whole."};
// The unit is part of the text, so %2 must be given in seconds: a limit of 5000 ms goes in as 5.
inline constexpr HostText copySourceBusy{
    "O banco de dados em %1 ficou ocupado por outro programa por mais de %2 s. Tente novamente.",
    "La base de datos en %1 estuvo ocupada por otro programa por más de %2 s. Inténtelo de nuevo.",
    "The database in %1 was held by another program for more than %2 s. Try again."};
// %2 comes before %1 in the sentence. arg() goes by number and not by position, so the folder is
// still the first value and the file the second, as in copySourceIncomplete.
inline constexpr HostText copySourceUnreadable{
    "O arquivo %2 do banco de dados em %1 não pode ser lido: verifique as permissões.",
    "El archivo %2 de la base de datos en %1 no se puede leer: verifique los permisos.",
    "The file %2 of the database in %1 cannot be read: check the permissions."};
// Takes the folder first and the file second, whereas databaseDamaged takes only the file, as its
// %1.
inline constexpr HostText copyDamaged{"O arquivo %2 do banco de dados em %1 está danificado.",
                                      "El archivo %2 de la base de datos en %1 está dañado.",
                                      "The file %2 of the database in %1 is damaged."};
// Asks for another folder and does not offer to clear this one, so files already there stay the
// user's concern.
inline constexpr HostText copyTargetNotEmpty{"A pasta %1 não está vazia: informe uma pasta nova ou vazia.",
                                             "La carpeta %1 no está vacía: indique una carpeta nueva o vacía.",
                                             "The folder %1 is not empty: give a new or empty folder."};
// Joins two failures, a folder that cannot be made and one that cannot be written to, which is why
// the advice names both the path and the permissions.
inline constexpr HostText copyTargetUnusable{
    "A pasta %1 não pode ser criada ou gravada: verifique o caminho e as permissões.",
    "La carpeta %1 no se puede crear ni escribir: verifique la ruta y los permisos.",
    "The folder %1 cannot be created or written: check the path and the permissions."};
// A copy placed there would land among the files being copied, and the database's folder would
// then contain its own backup. An example is the target /data/db/copy for the source /data/db.
inline constexpr HostText copyTargetInsideSource{
    "A pasta %1 fica dentro da pasta do banco de dados %2: escolha uma pasta fora dela.",
    "La carpeta %1 está dentro de la carpeta de la base de datos %2: elija una carpeta fuera de ella.",
    "The folder %1 lies inside the database's folder %2: choose a folder outside it."};
// %1 is the target, since it is the disk of that folder that needs the room; the source may lie on
// another one.
inline constexpr HostText copyDiskFull{"Não há espaço em disco para a cópia em %1.", "No hay espacio en disco para la copia en %1.",
                                       "There is no room on the disk for the copy in %1."};
// Only the label is translated; the detail appears in whatever language the caller passes it.
inline constexpr HostText technicalDetail{"Detalhe técnico: %1", "Detalle técnico: %1", "Technical detail: %1"};
// Plug-in and library
inline constexpr HostText pluginNotLoaded{"Não foi possível carregar %1:\n%2", "No se pudo cargar %1:\n%2", "Could not load %1:\n%2"};
// A later stage than pluginNotLoaded: the file could be loaded, but functions the host needs are
// not in it.
inline constexpr HostText pluginWithoutExports{"%1 não exporta as funções esperadas.", "%1 no exporta las funciones esperadas.",
                                               "%1 does not export the expected functions."};
// The reason starts on a line of its own, so a long one does not run on from the sentence.
inline constexpr HostText libraryFailed{"O cadastro de destinos de abate não pôde ser aberto:\n%1",
                                        "El registro de destinos de faena no se pudo abrir:\n%1",
                                        "The slaughter-destination registry could not be opened:\n%1"};
// Belongs to --screenshot, which grabs a library window: without one there is no picture, and this
// says why the file is missing.
inline constexpr HostText noWindowShown{"Nenhuma janela da biblioteca foi mostrada; a imagem não foi gravada.",
                                        "No se mostró ninguna ventana de la biblioteca; la imagen no se guardó.",
                                        "No library window was shown; the picture was not saved."};
// Still needed although screenshotProblem() tests the path beforehand: the picture is written
// later, and writing can fail then, for example on a full disk. %2 is the reason.
inline constexpr HostText screenshotNotSaved{"Não foi possível gravar a imagem em %1: %2", "No se pudo guardar la imagen en %1: %2",
                                             "Could not save the picture to %1: %2"};
} // namespace texts
