#include "interchange/modFicheroDBF.h"

#include "core/modFormato.h"
#include "platform/ErrorSistema.h"
#include "platform/db/ErrorBD.h"
#include "platform/system/Escritura.h"
#include "platform/system/FicherosCompartidos.h"
#include "platform/system/PuntosDeControl.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <system_error>

namespace dbf {

namespace {

constexpr int kDescriptor = 32;
constexpr char kFinCabecera = 0x0D;
constexpr char kFinFichero = 0x1A;
constexpr long kFicheroYaExiste = 58;  // the runtime's "file already exists"

QString Nativo(const QString& ruta) { return QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath()); }

[[noreturn]] void NoReconocido(const QString& ruta) { db::Lanzar(db::error::FormatoNoReconocido, Nativo(ruta)); }

[[noreturn]] void SinAcceso() {
    throw ErrorSistema(errores::AccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

std::uint32_t Leer32(const QByteArray& b, int p) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[p])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[p + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[p + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[p + 3])) << 24;
}
int Leer16(const QByteArray& b, int p) {
    return static_cast<unsigned char>(b[p]) | static_cast<unsigned char>(b[p + 1]) << 8;
}
void Escribir32(QByteArray& b, int p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[p + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A new file of a unique name in a folder, made there (never through a
// link) and kept open for reading and writing, readable by its owner only.
std::unique_ptr<QFile> AbrirTemporal(const QString& carpeta, const QString& base) {
    auto t = std::make_unique<QTemporaryFile>(QDir(carpeta).filePath(base + QStringLiteral(".XXXXXX")));
    t->setAutoRemove(false);
    if (sistema::EscrituraNegada(carpeta) || !t->open()) {
        if (!QFileInfo(carpeta).isDir())
            throw ErrorSistema(errores::RutaNoEncontrada, QStringLiteral("No se ha encontrado la ruta de acceso"));
        SinAcceso();
    }
    return t;
}

[[noreturn]] void EnlaceAjeno(const QString& enlace) {
    throw ErrorSistema(errores::AccesoDenegado,
                       QStringLiteral("El fichero %1 es un enlace a otro sitio en una carpeta en la que pueden escribir otros "
                                      "usuarios: no se sigue. Quítelo de ahí o cámbiele el nombre y repita el proceso.")
                           .arg(Nativo(enlace)));
}

db::Valor LeerValor(const CampoDBF& c, const QByteArray& fila, PaginaCodigos pagina, const QString& ruta) {
    const QByteArray bruto = fila.mid(1 + c.desplazamiento, c.longitud);
    if (c.tipo == 'C') {
        int fin = static_cast<int>(bruto.size());
        while (fin > 0 && (bruto[fin - 1] == ' ' || bruto[fin - 1] == '\0')) --fin;
        if (fin == 0) return db::Valor::Nulo();
        return db::Valor(DecodificarTexto(bruto.left(fin), pagina));
    }
    const QByteArray t = bruto.trimmed();
    if (t.isEmpty()) return db::Valor::Nulo();
    switch (c.tipo) {
    case 'N': {
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (!ok) NoReconocido(ruta);
        if (c.decimales == 0 && x >= -2147483648.0 && x <= 2147483647.0) return db::Valor::Largo(static_cast<std::int64_t>(x));
        return db::Valor(x);
    }
    case 'D': {
        if (t == "00000000") return db::Valor::Nulo();
        const QDate d = QDate::fromString(QString::fromLatin1(t), QStringLiteral("yyyyMMdd"));
        if (!d.isValid()) NoReconocido(ruta);
        return db::Valor(d);
    }
    default: {  // 'L'
        const char l = t[0];
        if (l == 'T' || l == 't' || l == 'Y' || l == 'y') return db::Valor(true);
        if (l == 'F' || l == 'f' || l == 'N' || l == 'n') return db::Valor(false);
        return db::Valor::Nulo();
    }
    }
}

}  // namespace

FicheroDBF FicheroDBF::Abrir(const QString& ruta) {
    FicheroDBF t;
    t.ruta_ = ruta;
    t.leida_ = RutaReal(ruta);
    if (!QFileInfo(t.leida_).isFile()) db::Lanzar(db::error::FicheroNoEncontrado, Nativo(ruta));
    // The file the links led to, and no link put there since.
    const int fd = ::open(QFile::encodeName(t.leida_).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ELOOP) EnlaceAjeno(t.leida_);
    struct stat st {};
    QFile f;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) ::close(fd);
        db::Lanzar(db::error::NoSePuedeAbrir, Nativo(ruta));
    }
    t.modo_ = st.st_mode;
    t.grupo_ = st.st_gid;
    const QByteArray inicio = f.read(kDescriptor);
    if (inicio.size() < kDescriptor) NoReconocido(ruta);
    // dBASE III and IV tables (0x03, 0x04; with the memo flags 0x83, 0x8B):
    // other versions lay their header out otherwise.
    const auto version = static_cast<unsigned char>(inicio[0]);
    if (version != 0x03 && version != 0x04 && version != 0x83 && version != 0x8B) NoReconocido(ruta);
    const int mes = static_cast<unsigned char>(inicio[2]), dia = static_cast<unsigned char>(inicio[3]);
    if (mes > 12 || dia > 31) NoReconocido(ruta);
    const int largoCabecera = Leer16(inicio, 8);
    t.longitudRegistro_ = Leer16(inicio, 10);
    if (largoCabecera < kDescriptor + 1 || t.longitudRegistro_ < 1) NoReconocido(ruta);
    t.cabecera_ = inicio + f.read(largoCabecera - kDescriptor);
    if (t.cabecera_.size() < largoCabecera) NoReconocido(ruta);

    int suma = 1;
    int p = kDescriptor;
    for (; p < largoCabecera && t.cabecera_[p] != kFinCabecera; p += kDescriptor) {
        if (p + kDescriptor > largoCabecera) NoReconocido(ruta);
        CampoDBF c;
        const QByteArray nombre = t.cabecera_.mid(p, 11);
        const int nul = nombre.indexOf('\0');
        c.nombre = QString::fromLatin1(nul < 0 ? nombre : nombre.left(nul)).trimmed();
        c.tipo = t.cabecera_[p + 11];
        if (c.tipo == 'F') c.tipo = 'N';
        c.longitud = static_cast<unsigned char>(t.cabecera_[p + 16]);
        c.decimales = static_cast<unsigned char>(t.cabecera_[p + 17]);
        c.desplazamiento = suma - 1;
        if (c.nombre.isEmpty() || c.longitud == 0 || (c.tipo != 'C' && c.tipo != 'N' && c.tipo != 'D' && c.tipo != 'L'))
            NoReconocido(ruta);
        suma += c.longitud;
        t.indices_.insert(c.nombre.toUpper(), static_cast<int>(t.campos_.size()));
        t.campos_.push_back(std::move(c));
    }
    // The descriptors end with 0x0D inside the header, and the row is the flag and the fields.
    if (p >= largoCabecera || t.campos_.empty() || suma != t.longitudRegistro_) NoReconocido(ruta);
    return t;
}

std::uint8_t FicheroDBF::Version() const { return static_cast<std::uint8_t>(cabecera_[0]); }

QDate FicheroDBF::Fecha() const {
    return QDate(1900 + static_cast<unsigned char>(cabecera_[1]), static_cast<unsigned char>(cabecera_[2]),
                 static_cast<unsigned char>(cabecera_[3]));
}

std::uint32_t FicheroDBF::Registros() const { return Leer32(cabecera_, 4); }

std::uint8_t FicheroDBF::ByteIdioma() const { return static_cast<std::uint8_t>(cabecera_[29]); }

PaginaCodigos FicheroDBF::Pagina() const {
    switch (ByteIdioma()) {
    case 0x01: return PaginaCodigos::Cp437;
    case 0x02: return PaginaCodigos::Cp850;
    default: return PaginaCodigos::Windows1252;
    }
}

int FicheroDBF::IndiceCampo(const QString& nombre) const {
    // The names are upper case in the file and nearly always so in the caller.
    const auto i = indices_.constFind(nombre);
    return i != indices_.cend() ? *i : indices_.value(nombre.toUpper(), -1);
}

const CampoDBF& FicheroDBF::Campo(const QString& nombre) const {
    const int i = IndiceCampo(nombre);
    if (i < 0) db::Lanzar(db::error::ElementoNoEncontrado, nombre);
    return campos_[static_cast<std::size_t>(i)];
}

std::vector<FilaDBF> FicheroDBF::LeerFilas() const {
    QFile f(ruta_);
    if (!f.open(QIODevice::ReadOnly)) db::Lanzar(db::error::NoSePuedeAbrir, Nativo(ruta_));
    f.seek(LongitudCabecera());
    const PaginaCodigos pagina = Pagina();
    std::vector<FilaDBF> filas;
    const std::uint32_t n = Registros();
    for (std::uint32_t i = 0; i < n; ++i) {
        const QByteArray fila = f.read(longitudRegistro_);
        if (fila.size() < longitudRegistro_ || (fila[0] != ' ' && fila[0] != '*')) NoReconocido(ruta_);
        if (fila[0] == '*') continue;
        FilaDBF valores;
        valores.reserve(campos_.size());
        for (const CampoDBF& c : campos_) valores.push_back(LeerValor(c, fila, pagina, ruta_));
        filas.push_back(std::move(valores));
    }
    return filas;
}

// --- writing ------------------------------------------------------------------

EscrituraDBF::EscrituraDBF(const FicheroDBF& tabla, const QDate& hoy, const QString& temporal)
    : tabla_(tabla), pagina_(tabla.Pagina()), destino_(tabla.RutaLeida()) {
    // We keep no index up to date, and one left stale misleads every program that reads the table by it.
    if (tabla_.ConIndice())
        throw ErrorSistema(db::error::OperacionNoAdmitida,
                           QStringLiteral("La tabla %1 tiene un índice de producción (fichero .MDX) que este programa no "
                                          "puede poner al día. Quite el índice de la tabla, o créela de nuevo sin él, antes de "
                                          "escribir en ella.")
                               .arg(Nativo(tabla_.Ruta())));
    const QFileInfo info(destino_);
    // A table the user may not write stays as it is, though its folder would take a new one.
    if (!sistema::SePuedeEscribir(destino_)) db::Lanzar(db::error::SoloLectura);
    // Rows gather in a buffer of our own, written out in large blocks.
    if (temporal.isEmpty()) {
        fichero_ = AbrirTemporal(info.absolutePath(), info.fileName());
        temporal_ = fichero_->fileName();
    } else {
        // A name taken (a link there too) is refused, never opened.
        fichero_ = sistema::AbrirFicheroNuevo(temporal, QIODevice::ReadWrite | QIODevice::Unbuffered);
        if (!fichero_) SinAcceso();
        temporal_ = temporal;
    }
    struct stat st {};
    if (::fstat(fichero_->handle(), &st) == 0) inodo_ = st.st_ino;
    QByteArray cabecera = tabla_.Cabecera();
    cabecera[1] = static_cast<char>(hoy.year() - 1900);
    cabecera[2] = static_cast<char>(hoy.month());
    cabecera[3] = static_cast<char>(hoy.day());
    Escribir32(cabecera, 4, 0);
    if (!EscribirTodo(*fichero_, cabecera)) Fallo();
    fila_.resize(tabla_.LongitudRegistro());
    pendiente_.reserve(kBloque + fila_.size() + 1);
}

EscrituraDBF::~EscrituraDBF() {
    if (fichero_) fichero_->close();
    // Only the file made here: whatever another user put at its name stays.
    if (!soltado_ && !temporal_.isEmpty()) sistema::BorrarFicheroPropio(temporal_, inodo_);
}

void EscrituraDBF::Fallo() { LanzarFalloEscritura(*fichero_, errores::ErrorES, QStringLiteral("Error de E/S en dispositivo")); }

void EscrituraDBF::Vaciar() {
    // The disk takes each block while the next is made, not all at the end.
    if (!pendiente_.isEmpty() && !EscribirBloque(*fichero_, pendiente_)) Fallo();
    pendiente_.resize(0);  // the buffer kept for the next block
}

void EscrituraDBF::AddNew() {
    fila_.fill(' ');
    enCurso_ = true;
}

void EscrituraDBF::Asignar(const QString& campo, const db::Valor& valor, bool cortar) {
    if (!enCurso_) db::Lanzar(db::error::UpdateSinEdit);
    const CampoDBF& c = tabla_.Campos()[static_cast<std::size_t>(Indice(campo))];
    char* destino = fila_.data() + 1 + c.desplazamiento;
    std::fill(destino, destino + c.longitud, ' ');
    if (valor.EsNuloOVacio()) return;
    switch (c.tipo) {
    case 'C': {
        QString otro;
        const QString* texto = &valor.TextoBruto();
        if (valor.Tipo() != db::TipoValor::Texto) texto = &(otro = valor.Texto());
        // The column's width counts bytes: the text as the page writes it, as the bank files do.
        if (CodificarHasta(*texto, pagina_, destino, c.longitud, true) > c.longitud && !cortar) {
            std::fill(destino, destino + c.longitud, ' ');
            db::Lanzar(db::error::TextoDemasiadoLargo, c.nombre);
        }
        return;
    }
    case 'N': {
        double x = 0;
        if (valor.EsNumero()) x = valor.Doble();
        else if (valor.Tipo() == db::TipoValor::Texto) {
            if (valor.TextoBruto().isEmpty()) return;
            if (!LeerNumero(valor.TextoBruto(), x))
                throw ErrorSistema(errores::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
        } else {
            x = valor.Doble();
        }
        // Rounded on its decimal text; the double nearest that decimal then
        // prints as it at those decimals.
        const double r = RedondeoColumna(x, c.decimales);
        char texto[400];
        const auto fin = CifrasColumna(texto, texto + sizeof texto, r, c.decimales);
        const auto largo = static_cast<int>(fin.ptr - texto);
        if (fin.ec != std::errc() || largo > c.longitud) db::Lanzar(db::error::DesbordamientoNumerico, c.nombre);
        std::copy(texto, fin.ptr, destino + (c.longitud - largo));
        return;
    }
    case 'D': {
        QDate d;
        if (valor.Tipo() == db::TipoValor::Texto) {
            if (valor.TextoBruto().isEmpty()) return;
            if (!LeerFecha(valor.TextoBruto(), d))
                throw ErrorSistema(errores::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
        } else {
            // The day straight from the serial: no trip through a local date and time.
            d = FechaCero().addDays(static_cast<qint64>(std::floor(valor.Serial())));
        }
        if (!d.isValid() || d == FechaCero()) return;
        int anio = 0, mes = 0, dia = 0;
        d.getDate(&anio, &mes, &dia);
        if (anio < 1 || anio > 9999 || c.longitud < 8) db::Lanzar(db::error::DesbordamientoNumerico, c.nombre);
        const int cifras[8] = {anio / 1000, anio / 100 % 10, anio / 10 % 10, anio % 10, mes / 10, mes % 10, dia / 10, dia % 10};
        for (int k = 0; k < 8; ++k) destino[k] = static_cast<char>('0' + cifras[k]);
        return;
    }
    default:  // 'L'
        *destino = valor.Booleano() ? 'T' : 'F';
        return;
    }
}

int EscrituraDBF::Indice(const QString& campo) {
    const std::size_t total = vistos_.size();
    std::size_t k = siguiente_ < total ? siguiente_ : 0;
    for (std::size_t n = 0; n < total; ++n, ++k) {
        if (k == total) k = 0;
        if (vistos_[k].first.constData() == campo.constData() && vistos_[k].first.size() == campo.size()) {
            siguiente_ = k + 1;
            return vistos_[k].second;
        }
    }
    const int i = tabla_.IndiceCampo(campo);
    if (i < 0) db::Lanzar(db::error::ElementoNoEncontrado, campo);
    vistos_.emplace_back(campo, i);
    siguiente_ = vistos_.size();
    return i;
}

void EscrituraDBF::Update() {
    if (!enCurso_) db::Lanzar(db::error::UpdateSinEdit);
    fila_[0] = ' ';
    pendiente_.append(fila_);
    if (pendiente_.size() >= kBloque) Vaciar();
    enCurso_ = false;
    ++filas_;
}

void EscrituraDBF::Terminar() {
    if (terminado_) return;
    enCurso_ = false;
    pendiente_.append(kFinFichero);
    Vaciar();
    QByteArray cuenta(4, '\0');
    Escribir32(cuenta, 0, filas_);
    if (!fichero_->seek(4) || !EscribirTodo(*fichero_, cuenta)) Fallo();
    // On the disk before any mark says the rows were passed.
    VolcarAlDisco(*fichero_, errores::ErrorES, QStringLiteral("Error de E/S en dispositivo"));
    PuntoDeControl(QStringLiteral("tabla escrita"));
    // The table keeps the access rights it had, given to the file written
    // itself: its name is anyone's who may write the folder.
    sistema::DerechosDeOriginal(fichero_->handle(), tabla_.Modo(), tabla_.Grupo());
    terminado_ = true;
}

void EscrituraDBF::CopiarComo(const QString& nuevo, const QString& destino) const {
    if (!terminado_) db::Lanzar(db::error::UpdateSinEdit);
    struct stat st {};
    const bool hay = ::lstat(QFile::encodeName(destino).constData(), &st) == 0 && S_ISREG(st.st_mode);
    sistema::CopiarEnFicheroNuevo(fichero_->handle(), nuevo, hay ? st.st_mode : tabla_.Modo(), hay ? st.st_gid : tabla_.Grupo());
}

double RedondeoColumna(double x, int decimales) {
    // A whole number of up to fifteen digits is its own rounding (most of an
    // entry's are: its number, its zeros, its pesetas).
    if (decimales >= 0 && x == std::trunc(x) && std::fabs(x) < 1e15) return x + 0.0;  // no "-0"
    const double r = Redondear(x, decimales);
    return r == 0 ? 0.0 : r;  // no "-0"
}

std::to_chars_result CifrasColumna(char* primero, char* ultimo, double r, int decimales) {
    static constexpr double potencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Below 2^50 units of the last decimal, the value scaled is within a
    // fraction of a unit of its whole count, so the count's digits are the
    // text; the general formatter is several times slower.
    constexpr double kLimite = 1125899906842624.0;  // 2^50
    const double escalado = decimales >= 0 && decimales <= 15 ? std::fabs(r) * potencias[decimales] : kLimite;
    if (!(escalado < kLimite)) return std::to_chars(primero, ultimo, r, std::chars_format::fixed, decimales);
    const auto unidades = static_cast<std::uint64_t>(std::llround(escalado));
    char cifras[24];
    const auto fin = std::to_chars(cifras, cifras + sizeof cifras, unidades);
    const auto largo = static_cast<int>(fin.ptr - cifras);
    // At least one digit before the point.
    const int ceros = largo <= decimales ? decimales + 1 - largo : 0;
    const bool negativo = std::signbit(r) && unidades != 0;
    const int total = (negativo ? 1 : 0) + ceros + largo + (decimales > 0 ? 1 : 0);
    if (ultimo - primero < total) return {ultimo, std::errc::value_too_large};
    char* p = primero;
    if (negativo) *p++ = '-';
    const int enteras = ceros + largo - decimales;
    int escritas = 0;
    auto poner = [&](char cifra) {
        if (escritas++ == enteras) *p++ = '.';
        *p++ = cifra;
    };
    for (int k = 0; k < ceros; ++k) poner('0');
    for (int k = 0; k < largo; ++k) poner(cifras[k]);
    return {p, std::errc()};
}

QString RutaReal(const QString& ruta) {
    QString r = ruta;
    // A bound on the links followed, as the system has (a loop of links ends).
    for (int i = 0; i < 40 && QFileInfo(r).isSymLink(); ++i) {
        if (sistema::OtrosPuedenEscribir(QFileInfo(r).absolutePath())) EnlaceAjeno(r);
        r = QFileInfo(r).symLinkTarget();
    }
    return r;
}

QString BuscarFichero(const QString& carpeta, const QString& nombre) {
    const QDir dir(carpeta);
    if (QFileInfo(dir.filePath(nombre)).isFile()) return dir.filePath(nombre);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (f.compare(nombre, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    return QString();
}

QByteArray TablaVacia(const std::vector<CampoDBF>& campos, const QDate& hoy, std::uint8_t idioma) {
    const auto noValida = [] {
        throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    };
    // What every dBASE reader takes: up to 255 fields of 10-character ASCII
    // names, each type with its widths.
    if (campos.empty() || campos.size() > 255 || !hoy.isValid() || hoy.year() < 1900 || hoy.year() > 2155) noValida();
    const int largoCabecera = kDescriptor + kDescriptor * static_cast<int>(campos.size()) + 1;
    QByteArray b(largoCabecera, '\0');
    b[0] = 0x03;
    b[1] = static_cast<char>(hoy.year() - 1900);
    b[2] = static_cast<char>(hoy.month());
    b[3] = static_cast<char>(hoy.day());
    b[8] = static_cast<char>(largoCabecera & 0xFF);
    b[9] = static_cast<char>(largoCabecera >> 8);
    b[29] = static_cast<char>(idioma);
    QStringList vistos;
    int registro = 1;  // the deletion flag
    for (std::size_t i = 0; i < campos.size(); ++i) {
        const CampoDBF& c = campos[i];
        const QString& n = c.nombre;
        bool nombreValido = !n.isEmpty() && n.size() <= 10 && n[0].isLetter() && !vistos.contains(n, Qt::CaseInsensitive);
        for (const QChar ch : n) nombreValido = nombreValido && ch.unicode() < 128 && (ch.isLetterOrNumber() || ch == QLatin1Char('_'));
        bool medidaValida = false;
        switch (c.tipo) {
        case 'C': medidaValida = c.longitud >= 1 && c.longitud <= 254 && c.decimales == 0; break;
        case 'N':
            medidaValida = c.longitud >= 1 && c.longitud <= 20 && c.decimales >= 0 &&
                           (c.decimales == 0 || c.decimales <= std::min(15, c.longitud - 2));
            break;
        case 'D': medidaValida = c.longitud == 8 && c.decimales == 0; break;
        case 'L': medidaValida = c.longitud == 1 && c.decimales == 0; break;
        default: break;
        }
        if (!nombreValido || !medidaValida) noValida();
        vistos << n;
        const int p = kDescriptor * (static_cast<int>(i) + 1);
        const QByteArray nombre = n.toLatin1();
        std::copy(nombre.cbegin(), nombre.cend(), b.begin() + p);
        b[p + 11] = c.tipo;
        // The field's place in the row, as dBASE writers fill the address bytes.
        Escribir32(b, p + 12, static_cast<std::uint32_t>(registro));
        b[p + 16] = static_cast<char>(c.longitud);
        b[p + 17] = static_cast<char>(c.decimales);
        registro += c.longitud;
    }
    b[10] = static_cast<char>(registro & 0xFF);
    b[11] = static_cast<char>(registro >> 8);
    b[largoCabecera - 1] = kFinCabecera;
    b.append(kFinFichero);
    return b;
}

void CrearTablasVacias(const std::vector<TablaNueva>& tablas, const QDate& hoy) {
    // Every layout is checked before anything is written.
    std::vector<QByteArray> contenidos;
    for (const TablaNueva& t : tablas) contenidos.push_back(TablaVacia(t.campos, hoy));
    const auto nombreOcupado = [] { throw ErrorSistema(kFicheroYaExiste, QStringLiteral("El archivo ya existe")); };
    std::vector<QString> temporales, creadas;
    try {
        for (std::size_t i = 0; i < tablas.size(); ++i) {
            const QFileInfo destino(tablas[i].ruta);
            if (destino.exists() || destino.isSymLink()) nombreOcupado();
            // Written through the file made, never by its name again.
            const std::unique_ptr<QFile> f = AbrirTemporal(destino.absolutePath(), destino.fileName());
            temporales.push_back(f->fileName());
            if (!EscribirTodo(*f, contenidos[i])) LanzarFalloEscritura(*f, errores::ErrorES, QStringLiteral("Error de E/S en dispositivo"));
            // A new table as any new file of the user's (the temporary one was his alone).
            sistema::DerechosDeOriginal(f->handle(), sistema::DerechosDeFicheroNuevo(), static_cast<gid_t>(-1));
            f->close();
        }
        for (std::size_t i = 0; i < tablas.size(); ++i) {
            const QString& destino = tablas[i].ruta;
            // The name is taken only while it is free, so a file that turned
            // up meanwhile is never replaced.
            if (const int e = sistema::RenombrarSinReemplazar(temporales[i], destino); e == EEXIST) nombreOcupado();
            else if (e != 0) SinAcceso();
            creadas.push_back(destino);
        }
    } catch (...) {
        for (const QString& c : creadas) sistema::BorrarFicheroPropio(c);
        for (const QString& t : temporales) sistema::BorrarFicheroPropio(t);
        throw;
    }
    for (const QString& t : temporales) sistema::BorrarFicheroPropio(t);
}

void ComprobarCarpeta(const QString& carpeta) {
    const QFileInfo info(carpeta);
    if (!info.isDir()) throw ErrorSistema(errores::RutaNoEncontrada, QStringLiteral("No se ha encontrado la ruta de acceso"));
    if (!sistema::SePuedeEscribir(carpeta)) SinAcceso();
}

}  // namespace dbf
