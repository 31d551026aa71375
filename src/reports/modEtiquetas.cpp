/*
 * Prints sheets of labels, either for a range of records of a table or with free text.
 * ImprimirEtiquetas reads the keys, starts a TiradaEtiquetas and has it place each copy;
 * imprime_etiquetas draws one label inside the rectangle that Caja works out. The run gathers the
 * labels in a document in memory, and Imprimir sends it to the printer or to a given surface at
 * the end. The sheet's measures come from the stored options, with the defaults of Ajustes()
 * behind them, and the options window uses the same functions to check its boxes.
 */
#include "reports/modEtiquetas.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Definiciones.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"

#include <cmath>
#include <optional>
#include <vector>

namespace etiquetas {

// Each row holds the key, default, minimum, maximum and number of digits. A row's position is the
// setting's number, which the options window also uses for its boxes, so rows cannot be reordered
// or inserted on their own.
const std::array<DefinicionAjuste, kAjustes>& Ajustes() {
    static const std::array<DefinicionAjuste, kAjustes> kTabla = {{
        {"EtiTamañoPagAncho", 210, 1, 999, 3},
        {"EtiTamañoPagAlto", 297, 1, 999, 3},
        {"EtiMargenPagSuperior", 9, 0, 99, 2},
        {"EtiMargenPagIzquierdo", 0, 0, 99, 2},
        {"EtiMargenPagDerecho", 0, 0, 99, 2},
        {"EtiMargenPagInferior", 8, 0, 99, 2},
        {"EtiTamañoEtiAncho", 70, 1, 999, 3},
        {"EtiTamañoEtiAlto", 35, 1, 999, 3},
        {"EtiMargenEtiSuperior", 1, 0, 99, 2},
        {"EtiMargenEtiIzquierdo", 1, 0, 99, 2},
        {"EtiMargenEtiDerecho", 1, 0, 99, 2},
        {"EtiMargenEtiInferior", 1, 0, 99, 2},
        {"EtiDistanciaHorizontal", 0, 0, 999, 3},
        {"EtiDistanciaVertical", 0, 0, 999, 3},
        {"EtiTamañoFuente", 10, 6, 99, 2},
    }};
    return kTabla;
}

// at() throws for a number outside the table.
QString ClaveAjuste(int ajuste) { return QString::fromUtf8(Ajustes().at(static_cast<std::size_t>(ajuste)).clave); }

QString Leer(const QString& clave) { return LeerOpcion(clave, kSeccion); }

void Guardar(const QString& clave, const QString& valor) { GuardarOpcion(clave, valor, kSeccion); }

float Milimetros(int ajuste) { return Milimetros(ajuste, Leer(ClaveAjuste(ajuste))); }

// A text that converts to 0 gives the setting's default, so a top page margin of 0 counts as 9.
// FuenteEtiqueta also reads the font size through here, where the result is in points.
float Milimetros(int ajuste, const QString& texto) {
    const float v = ASingle(texto);
    return v == 0 ? static_cast<float>(Ajustes().at(static_cast<std::size_t>(ajuste)).defecto) : v;
}

bool Marcado(const QString& texto) { return texto == QLatin1String("Si"); }

// Reads the options afresh on each call, and imprime_etiquetas calls it for each label.
impresion::FuenteImpresion FuenteEtiqueta() {
    impresion::FuenteImpresion f;
    const QString nombre = Leer(kClaveFuente);
    f.nombre = nombre.isEmpty() ? QStringLiteral("Arial") : nombre;
    f.tamano = Milimetros(TamanoFuente);
    f.negrita = Marcado(Leer(kClaveNegrita));
    f.cursiva = Marcado(Leer(kClaveCursiva));
    f.subrayado = Marcado(Leer(kClaveSubrayado));
    return f;
}

namespace {

// How many whole labels fit between two margins. With the defaults, 210 / 70 gives 3 across and
// (297 - 9 - 8) / 35 gives 8 down, 24 to a sheet. Margins wider than the page give a negative
// count, which callers treat as no room. The range is tested before the cast because converting a
// double that does not fit in the integer is undefined.
std::int16_t Cuenta(float pagina, float margen1, float margen2, float etiqueta) {
    const float hueco = pagina - margen1 - margen2;
    const double n = std::floor(static_cast<double>(hueco / etiqueta));
    if (!std::isfinite(n) || n < -32768 || n > 32767) throw ErrorSistema(errores::Desbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<std::int16_t>(n);
}

float Twips(int ajuste) { return ui::LongitudSimple::DeMm(Milimetros(ajuste)).Twips(); }

}  // namespace

// The caller supplies the text of each setting, so the same sum serves the stored options and
// values still being typed.
std::int16_t EtiquetasHorizontales(const std::function<QString(int)>& texto) {
    const auto mm = [&](int a) { return Milimetros(a, texto(a)); };
    return Cuenta(mm(PagAncho), mm(MargenPagIzquierdo), mm(MargenPagDerecho), mm(EtiAncho));
}

std::int16_t EtiquetasVerticales(const std::function<QString(int)>& texto) {
    const auto mm = [&](int a) { return Milimetros(a, texto(a)); };
    return Cuenta(mm(PagAlto), mm(MargenPagSuperior), mm(MargenPagInferior), mm(EtiAlto));
}

std::int16_t etiquetas_horizontales() { return EtiquetasHorizontales([](int a) { return Leer(ClaveAjuste(a)); }); }

std::int16_t etiquetas_verticales() { return EtiquetasVerticales([](int a) { return Leer(ClaveAjuste(a)); }); }

// An empty result means the sheet holds at least one label. When both directions fail, only the
// width is reported.
QString FaltaSitioHoja(int horizontales, int verticales) {
    if (horizontales < 1)
        return QStringLiteral("No cabe ninguna etiqueta a lo ancho de la página: el ancho de la etiqueta ha de ser menor o igual "
                              "que el ancho de la página menos sus márgenes izquierdo y derecho.");
    if (verticales < 1)
        return QStringLiteral("No cabe ninguna etiqueta a lo alto de la página: el alto de la etiqueta ha de ser menor o igual "
                              "que el alto de la página menos sus márgenes superior e inferior.");
    return {};
}

// Rows and columns count from 1, and the label's own margins are taken off inside its cell. With
// the defaults, row 2 and column 3 give a top of 35 + 9 + 1 = 45 mm, a bottom limit of 35 + 9 + 35
// - 1 = 78, a left of 140 + 0 + 1 = 141 and a right of 210 - 1 = 209.
CajaEtiqueta Caja(int fila, int columna) {
    const float superior = Twips(MargenPagSuperior), izquierdo = Twips(MargenPagIzquierdo);
    const float ancho = Twips(EtiAncho), alto = Twips(EtiAlto);
    const float filaPrevia = static_cast<float>(fila - 1) * alto;
    CajaEtiqueta c;
    c.arriba = ui::LongitudSimple::DeTwips(filaPrevia + superior + Twips(MargenEtiSuperior));
    c.limite = ui::LongitudSimple::DeTwips(filaPrevia + superior + alto - Twips(MargenEtiInferior));
    c.izquierda = ui::LongitudSimple::DeTwips(static_cast<float>(columna - 1) * ancho + izquierdo + Twips(MargenEtiIzquierdo));
    c.derecha = ui::LongitudSimple::DeTwips(static_cast<float>(columna) * ancho + izquierdo - Twips(MargenEtiDerecho));
    return c;
}

// --- the run ---------------------------------------------------------------------------

TiradaEtiquetas::TiradaEtiquetas(int fila, int columna)
    : TiradaEtiquetas(etiquetas_horizontales(), etiquetas_verticales(), fila, columna) {}

// The only way a run is handed out here is with a sheet that has room. Reading the options or
// counting can throw, so the construction goes inside Proteger; after a failure or the message the
// caller gets nullopt.
std::optional<TiradaEtiquetas> TiradaEtiquetas::Empezar(int fila, int columna) {
    std::optional<TiradaEtiquetas> tirada;
    if (!Proteger([&] { tirada.emplace(fila, columna); })) return std::nullopt;
    // A sheet with no room would put every label on a page of its own, off the paper.
    const QString falta = FaltaSitioHoja(tirada->horizontales_, tirada->verticales_);
    if (falta.isEmpty()) return tirada;
    ui::Actual().Mensaje(falta + QStringLiteral("\nNo se imprime ninguna etiqueta: corrija las opciones de etiquetas."),
                         ui::Botones::Aceptar, ui::Icono::Exclamacion, QStringLiteral("Etiquetas"));
    return std::nullopt;
}

TiradaEtiquetas::TiradaEtiquetas(int horizontales, int verticales, int fila, int columna)
    : horizontales_(horizontales), verticales_(verticales), fila_(fila), columna_(columna) {}

// Draws on a page of its own first and copies the elements across only when the drawing succeeds,
// so half a label never reaches the document. The position advances either way, which leaves a gap
// where a label failed.
void TiradaEtiquetas::Etiqueta(const std::function<void(PaginaImpresa&, int, int)>& dibujar) {
    // A label that fails adds nothing, so it never starts a page of its own.
    PaginaImpresa etiqueta;
    try {
        dibujar(etiqueta, fila_, columna_);
        // The page is added when a label needs it, not when the sheet fills up, so a run that ends
        // exactly on the last position adds no blank page.
        if (paginaNueva_) {
            documento_.paginas.emplace_back();
            paginaNueva_ = false;
        }
        auto& destino = documento_.paginas.back().elementos;
        destino.insert(destino.end(), etiqueta.elementos.begin(), etiqueta.elementos.end());
    } catch (...) {
        Fallo(std::current_exception());
    }
    Avanzar();
}

// Goes across the row, then down. On a sheet of 3 by 8, the label after row 8, column 3 goes to
// row 1, column 1 of a new page.
void TiradaEtiquetas::Avanzar() {
    ++columna_;
    if (columna_ > horizontales_) {
        ++fila_;
        columna_ = 1;
    }
    if (fila_ > verticales_) {
        fila_ = 1;
        columna_ = 1;
        paginaNueva_ = true;
    }
}

// Keeps the first failure only, so one message is shown however many labels fail.
void TiradaEtiquetas::Fallo(std::exception_ptr e) {
    if (!fallo_) fallo_ = std::move(e);
}

// Prints whatever was gathered, even if some labels failed, and then reports the first failure and
// returns false. With a destination the printer is never opened; without one, a failed opening
// leaves s null and both drawing and closing are skipped.
bool TiradaEtiquetas::Imprimir(const QString& nombre, impresion::Superficie* destino) {
    impresion::Superficie* s = destino;
    if (!s) {
        try {
            // A PDF file cancelled prints nothing, and says nothing.
            if (!impresion::AbrirImpresora(nombre)) return false;
            s = &impresion::Impresora();
        } catch (...) {
            Fallo(std::current_exception());
        }
    }
    if (s) {
        try {
            s->EstablecerEsquinaPagina(true);
            DibujarDocumento(documento_, *s);
        } catch (...) {
            Fallo(std::current_exception());
        }
        // A separate try, so the document is closed even when drawing it threw.
        try {
            if (destino) {
                destino->FinDocumento();
                destino->EstablecerEsquinaPagina(false);
            } else {
                impresion::TerminarImpresora();
            }
        } catch (...) {
            Fallo(std::current_exception());
        }
    }
    if (!fallo_) return true;
    // Rethrown inside Proteger so that the stored exception is reported there and does not reach
    // the caller.
    Proteger([this] { std::rethrow_exception(fallo_); });
    return false;
}

// --- party and text labels ----------------------------------------------------------------

QString CampoNombre(const QString& tabla) {
    return tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores") ? QStringLiteral("Razon Social")
                                                                                        : QStringLiteral("Nombre");
}

namespace {

// The table's first field serves as its key, both for the range of codes and for finding each
// record.
QString PrimerCampo(const QString& tabla) { return BaseDatosCompartida().TableDefPtr(tabla)->campos.at(0).nombre; }

}  // namespace

// Builds the query once so that it can serve many codes. The order of the fields is a contract
// with imprime_etiquetas, which picks them by position: name, address, postcode, town, province.
// Table and field names cannot be bound as parameters, so they go in as identifiers and only the
// code is a "?".
LectorPartes::LectorPartes(const QString& tabla) {
    std::vector<db::SentenciaSql> campos;
    for (const QString& c : {CampoNombre(tabla), QStringLiteral("Domicilio"), QStringLiteral("Codigo Postal"),
                             QStringLiteral("Poblacion"), QStringLiteral("Provincia")})
        campos.push_back(db::Identificador::De(c));
    sql_ = db::SentenciaSql("SELECT %1 FROM %2 WHERE %3 = ?", {db::SentenciaSql::Unir(campos, ", "), db::Identificador::De(tabla),
                                                               db::Identificador::De(PrimerCampo(tabla))});
}

// A code with no record gives five empty texts, not an error.
std::array<QString, 5> LectorPartes::Textos(std::int32_t codigo) const {
    std::array<QString, 5> t;
    db::Consulta c(BaseDatosCompartida(), sql_, {db::Valor(codigo)});
    if (c.Paso())
        for (int i = 0; i < 5; ++i) t[static_cast<std::size_t>(i)] = FormatearValor(c.Columna(i));
    return t;
}

// For "Solo" the lines are printed as given and codigo is not used; for a table the record's data
// replace them. A null lector makes one for this label alone.
void imprime_etiquetas(PaginaImpresa& pagina, const QString& tabla, std::int32_t codigo, const std::array<QString, 4>& lineas,
                       int fila, int columna, const LectorPartes* lector) {
    const CajaEtiqueta caja = Caja(fila, columna);
    const impresion::FuenteImpresion fuente = FuenteEtiqueta();
    std::array<QString, 4> texto = lineas;
    QString poblacion;
    const bool parte = tabla != QLatin1String("Solo");
    if (parte) {
        const std::array<QString, 5> t = lector ? lector->Textos(codigo) : LectorPartes(tabla).Textos(codigo);
        texto = {t[0], t[1], FormatearValor(db::Valor(ALargo(t[2])), 99), t[4]};
        // The town is kept apart because it shares the third line with the postcode.
        poblacion = t[3];
    }
    EstiloElemento estilo;
    estilo.fuente = fuente.nombre;
    estilo.tamano = fuente.tamano;
    estilo.negrita = fuente.negrita;
    estilo.cursiva = fuente.cursiva;
    estilo.subrayado = fuente.subrayado;
    auto poner = [&](float x, float y, const QString& t) {
        ElementoPagina e;
        e.tipo = ElementoPagina::Tipo::Texto;
        e.zona = ZonaPagina::Detalle;
        e.x = ::Medida::Doble(ui::Twips(x).Cm());
        e.y = ::Medida::Doble(ui::Twips(y).Cm());
        e.texto = t;
        e.estilo = estilo;
        pagina.elementos.push_back(std::move(e));
    };
    // The first line always prints; each further one only when it ends
    // above the label's bottom limit, and the rest go with it.
    float y = caja.arriba.Twips();
    poner(caja.izquierda.Twips(), y, texto[0]);
    const float alto = static_cast<float>(fuente.tamano) * 20.0f;
    for (std::size_t i = 1; i < 4; ++i) {
        y = y + alto + std::floor(alto / 5.0f);
        if (!(y + alto < caja.limite.Twips())) return;
        poner(caja.izquierda.Twips(), y, texto[i]);
        // Three and a half line heights to the right of the postcode, 700 twips at size 10.
        if (parte && i == 2) poner(caja.izquierda.Twips() + std::floor(alto * 3.5f), y, poblacion);
    }
}

// Returns false without a message when there are no copies to print or no record lies in the
// range, both ends included; a start above the end finds none.
bool ImprimirEtiquetas(const PeticionEtiquetas& p, impresion::Superficie* destino) {
    const int copias = AEntero(p.copias);
    if (copias <= 0) return false;
    const int fila = AEntero(p.fila), columna = AEntero(p.columna);
    const bool solo = p.tabla == QLatin1String("Solo");
    std::vector<std::int32_t> claves;
    std::optional<LectorPartes> lector;
    if (!solo) {
        // This guard ends with the block, before Empezar may show its message.
        ui::PunteroEsperaGuard espera;
        // The keys are read in full first, so this query is finished before the labels run their
        // own.
        const bool leidas = Proteger([&] {
            db::Consulta c(BaseDatosCompartida(),
                           db::SentenciaSql("SELECT %1 FROM %2 WHERE %1 BETWEEN ? AND ? ORDER BY %1",
                                            {db::Identificador::De(PrimerCampo(p.tabla)), db::Identificador::De(p.tabla)}),
                           {db::Valor(ALargo(p.desde)), db::Valor(ALargo(p.hasta))});
            while (c.Paso()) claves.push_back(static_cast<std::int32_t>(c.Entero(0)));
            lector.emplace(p.tabla);
        });
        if (!leidas || claves.empty()) return false;
    }
    std::optional<TiradaEtiquetas> tirada = TiradaEtiquetas::Empezar(fila, columna);
    if (!tirada) return false;
    ui::PunteroEsperaGuard espera;
    // Copies of a record come together: two copies of codes 5 and 7 print as 5, 5, 7, 7.
    auto etiqueta = [&](std::int32_t codigo) {
        for (int i = 0; i < copias; ++i)
            tirada->Etiqueta([&](PaginaImpresa& pagina, int f, int c) {
                imprime_etiquetas(pagina, p.tabla, codigo, p.lineas, f, c, lector ? &*lector : nullptr);
            });
    };
    // The 0 is a filler, since "Solo" looks up no record.
    if (solo) etiqueta(0);
    else
        for (std::int32_t codigo : claves) etiqueta(codigo);
    return tirada->Imprimir(solo ? QStringLiteral("Etiquetas") : QStringLiteral("Etiquetas de ") + p.tabla, destino);
}

}  // namespace etiquetas
