/*
 * Works out the text of each item that a print format places on a document. LeerFormatoDocumento
 * and LeerItemsFormato read the layout, RegistroImpreso holds the rows to print, and one table of
 * rules per area maps an item's name to a function that fills a ValorItem from a ContextoCampos.
 * ResolverCampo runs the rule and gives an empty value when it fails, so rules may simply throw.
 * An optional EstadoCampos carries what a run shares: names and articles already looked up, line
 * rows kept for the totals, the totals and the running subtotal. Because of that subtotal, lines
 * and the items within a line must be resolved in order.
 */
#include "printing/modCamposImpresion.h"

#include "banking/iban.h"
#include "calc/modImportes.h"
#include "calc/modCamposCalculados.h"
#include "calc/modLetras.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Medidas.h"

#include <algorithm>

namespace {

const QString kFormatos = QStringLiteral("Formatos Impresion Documentos");
const QString kCampos = QStringLiteral("Campos Impresion Documentos");
// A kind no window makes: its table exists only in the files that hold one.
const QString kPartesAsistencia = QStringLiteral("Partes de Asistencia");

// Missing is kept apart from 0: an item without a position gives nullopt, while a stored 0 is a
// real place on the page.
std::optional<float> SimpleDe(const db::Valor& v) {
    if (v.EsNuloOVacio()) return std::nullopt;
    return static_cast<float>(v.Doble());
}

// A missing yes/no stays a third state, so that the code reading it picks the default.
std::optional<bool> SiNoDe(const db::Valor& v) {
    if (v.EsNuloOVacio()) return std::nullopt;
    return v.Booleano();
}

std::optional<QString> TextoDe(const db::Valor& v) {
    if (v.EsNuloOVacio()) return std::nullopt;
    return v.Texto();
}

// These are the values stored in the items table's "Ubicacion" column, which LeerItemsFormato
// compares for equality; changing one here would hide the items already saved under it.
QString TextoAreaFormato(AreaFormato area) {
    switch (area) {
    case AreaFormato::Cabecera: return QStringLiteral("Cabecera");
    case AreaFormato::Detalle: return QStringLiteral("Detalle");
    case AreaFormato::Pie: return QStringLiteral("Pie");
    }
    return QString();
}

// The field of a record named by another record's code: "" for an empty
// code, which names no record (and is no key to look up).
QString NombreDe(const QString& tabla, const db::Valor& clave, const QString& campo) {
    if (clave.EsNuloOVacio()) return QString();
    return DescripcionCodigo(tabla, clave, campo);
}

// The same once per run when the rules have the run's state.
QString NombreDe(const ContextoCampos& c, const QString& tabla, const db::Valor& clave, const QString& campo) {
    if (!c.estado || clave.EsNuloOVacio()) return NombreDe(tabla, clave, campo);
    // The parts are joined with the unit separator character so that table and field names do not
    // run together. The value's type is part of the key, so a numeric 5 and a text "5" keep
    // separate entries.
    const QString llave = tabla + QLatin1Char('\x1f') + campo + QLatin1Char('\x1f') + QString::number(int(clave.Tipo())) +
                          QLatin1Char('\x1f') + clave.Texto();
    const auto i = c.estado->nombres.constFind(llave);
    if (i != c.estado->nombres.constEnd()) return i.value();
    const QString nombre = NombreDe(tabla, clave, campo);
    // Whatever the lookup answered is kept, an empty name included, so a code that names nothing
    // is not looked up again for every line. A lookup that throws keeps nothing.
    c.estado->nombres.insert(llave, nombre);
    return nombre;
}

// A field of the party that the header record's code field names.
QString DeTercero(const ContextoCampos& c, const QString& campoCodigo, const QString& tabla, const QString& campo) {
    // Campo throws when the header record was not found or has no such field; the rule then fails
    // as a whole and the item stays blank.
    return NombreDe(c, tabla, c.registro.Campo(campoCodigo), campo);
}

// The party's post code arrives here as text, so it is read back as a number before code 99
// formats it. The company's and the record's own post codes hand the field's value to the same
// code directly.
QString CincoCifras(const QString& texto) { return FormatearValor(db::Valor(ALargo(texto)), 99); }

void Regla(TablaCampos& t, const char* nombre, ReglaCampo r) { t.Anadir(QString::fromUtf8(nombre), std::move(r)); }

// A plain field of the party.
void CampoTercero(TablaCampos& t, const QString& nombre, const QString& campoCodigo, const QString& tabla,
                  const QString& campo) {
    // The strings are captured by copy: the rule lives on in a static table long after this call
    // has returned.
    t.Anadir(nombre, [=](const ContextoCampos& c, ValorItem& v) { v.texto = DeTercero(c, campoCodigo, tabla, campo); });
}

void ReglaTextoFijo(TablaCampos& t) {
    // The text belongs to the format's item and not to the record, so it prints even when no
    // record was found.
    Regla(t, "Texto Fijo", [](const ContextoCampos& c, ValorItem& v) { v.texto = c.item.texto; });
}

// The page takes the amount in two steps: a record without an amount (or
// without the field) converts 0, the target currency's zero; a conversion
// that fails (a rate of 0) keeps the amount as the record holds it.
QString ImporteOtraMonedaHTML(const RegistroImpreso& r) {
    if (!r.Encontrado()) return QString();
    db::Valor importe = db::Valor::Nulo();
    db::Valor moneda = db::Valor::Nulo();
    QString propio;
    // The two outer values are set last, after both fields were read and the amount was formatted.
    // A failure at any point therefore leaves both Null and the own text empty, never an amount
    // paired with the wrong currency.
    Omitir([&] {
        const db::Valor i = r.Campo(QStringLiteral("Importe"));
        const db::Valor m = r.Campo(QStringLiteral("Moneda"));
        propio = FormatearValor(i, static_cast<int>(m.Entero()));
        importe = i;
        moneda = m;
    });
    QString otra = propio;
    // Runs whether or not the first step worked. When it throws, 'otra' still holds the text in
    // the record's own currency, which is what the page then shows.
    Omitir([&] { otra = ImporteOtraMoneda(importe, moneda); });
    return otra;
}

// The field of the record by the item's name; a memo is a long text.
void CampoDelRegistro(const RegistroImpreso& r, const QString& nombre, ValorItem& v) {
    const db::Valor valor = r.Campo(nombre);
    v.texto = FormatearValor(valor);
    v.multilinea = r.EsMemo(nombre);
}

void AnadirCampoFormaPago(TablaCampos& t) {
    CampoTercero(t, QStringLiteral("Nombre Forma de Pago"), QStringLiteral("Forma de Pago"), QStringLiteral("Formas de Pago"),
                 QStringLiteral("Nombre"));
}

void AnadirCampoNumero(TablaCampos& t) {
    Regla(t, "Numero", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = NumeroDocumentoImpreso(c.registro.Campo(QStringLiteral("Numero")));
    });
}

// The header and foot's rule for any other name: a field of the record.
void CampoDeCabecera(const ContextoCampos& c, ValorItem& v) { CampoDelRegistro(c.registro, c.item.campo, v); }

// The detail's rule for any other name: a field of the line, shown as it is.
void CampoDeLinea(const ContextoCampos& c, ValorItem& v) {
    if (c.linea) v.texto = FormatearValor(c.linea->Campo(c.item.campo));
}

void OtroCampoDelRegistro(TablaCampos& t) { t.OtroNombre(CampoDeCabecera); }

// A name only the HTML page knows: on paper it is read as the area's any
// other name ('papel').
void ReglaHtml(TablaCampos& t, const char* nombre, ReglaCampo html, ReglaCampo papel) {
    // Both engines share the same static tables, so the choice between the two rules is made at
    // each call from the context's engine and not when the table is built.
    Regla(t, nombre, [html = std::move(html), papel = std::move(papel)](const ContextoCampos& c, ValorItem& v) {
        (c.motor == MotorImpresion::Html ? html : papel)(c, v);
    });
}

void TipoPortes(const ContextoCampos& c, ValorItem& v) {
    const db::Valor portes = c.registro.Campo(QStringLiteral("Tipo Portes"));
    // Only the exact text "P" gives PAGADOS; any other text, a lower-case "p" included, gives
    // DEBIDOS.
    v.texto = portes.Texto() == QLatin1String("P") ? QStringLiteral("PAGADOS") : QStringLiteral("DEBIDOS");
}

TablaCampos CrearCabecera() {
    TablaCampos t;
    ReglaTextoFijo(t);

    // The helper holds 't' by reference and is used only while the table is being built. The rules
    // it adds hold copies alone, because they outlive this function.
    const auto empresa = [&t](const char* nombre, const char* campo) {
        const QString f = QString::fromUtf8(campo);
        Regla(t, nombre, [f](const ContextoCampos& c, ValorItem& v) { v.texto = FormatearValor(c.empresa.Campo(f)); });
    };
    empresa("Nombre Empresa", "Nombre");
    empresa("Razon Social Empresa", "Razon Social");
    empresa("Actividad Empresa", "Actividad");
    empresa("Domicilio Empresa", "Domicilio");
    Regla(t, "Codigo Postal Empresa", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = FormatearValor(c.empresa.Campo(QStringLiteral("Codigo Postal")), 99);
    });
    empresa("Poblacion Empresa", "Poblacion");
    empresa("Provincia Empresa", "Provincia");
    empresa("Pais Empresa", "Pais");
    empresa("Telefono 1 Empresa", "Telefono 1");
    empresa("Telefono 2 Empresa", "Telefono 2");
    empresa("Fax Empresa", "Fax");
    empresa("E-Mail Empresa", "E-Mail");
    empresa("Web Empresa", "Web");
    empresa("NIF Empresa", "NIF");
    empresa("Afiliacion Empresa", "Afiliacion");
    // The designer's field is 25 characters long, hence the cut spelling.
    empresa("Registro Mercantil Empresa", "Registro Mercantil");
    empresa("Reg. Mercantil Empresa", "Registro Mercantil");
    empresa("Registro Mercantil Empres", "Registro Mercantil");
    // One text output, however long.
    empresa("Observaciones Empresa", "Observaciones");

    Regla(t, "Nombre Obra", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = DeTercero(c, QStringLiteral("Obra"), QStringLiteral("Obras"), QStringLiteral("Nombre"));
    });
    Regla(t, "Observaciones Obra", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = DeTercero(c, QStringLiteral("Obra"), QStringLiteral("Obras"), QStringLiteral("Observaciones"));
        // Set by hand because the field comes from another table: the memo test in
        // CampoDelRegistro looks only at the printed record's own definition.
        v.multilinea = true;
    });

    AnadirCampoCaja(t);
    AnadirCamposCliente(t);
    AnadirCamposProveedor(t);

    const auto nombre = [&t](const char* item, const char* campoCodigo, const char* tabla) {
        CampoTercero(t, QString::fromUtf8(item), QString::fromUtf8(campoCodigo), QString::fromUtf8(tabla),
                     QStringLiteral("Nombre"));
    };
    nombre("Nombre Empleado", "Empleado", "Empleados");
    nombre("Nombre Tipo de Trabajo", "Tipo de Trabajo", "Tipos de Trabajos");
    nombre("Nombre Representante", "Representante", "Representantes");
    AnadirCampoFormaPago(t);
    AnadirCampoNumero(t);
    Regla(t, "Tipo Portes", TipoPortes);
    Regla(t, "Codigo Postal", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = FormatearValor(c.registro.Campo(QStringLiteral("Codigo Postal")), 99);
    });
    Regla(t, "Numero Pagina", [](const ContextoCampos& c, ValorItem& v) {
        if (c.registro.Encontrado()) v.texto = QString::number(c.numeroPagina);
    });
    Regla(t, "Importe", [](const ContextoCampos& c, ValorItem& v) {
        const db::Valor moneda = c.registro.Campo(QStringLiteral("Moneda"));
        // The record's currency number serves as the display code, so the amount shows the way its
        // own currency does.
        v.texto = FormatearValor(c.registro.Campo(QStringLiteral("Importe")), static_cast<int>(moneda.Entero()));
    });
    Regla(t, "Importe en Letra", [](const ContextoCampos& c, ValorItem& v) {
        const db::Valor importe = c.registro.Campo(QStringLiteral("Importe"));
        const db::Valor moneda = c.registro.Campo(QStringLiteral("Moneda"));
        // Without this an absent amount would go on to be spelled out between the two # signs;
        // throwing leaves the item blank instead.
        if (importe.EsNuloOVacio()) throw ErrorSistema(errores::UsoNoValidoDeNull, QStringLiteral("Importe"));
        v.texto = QLatin1Char('#') + ImporteEnLetra(exacto::Decimal::DeDoble(importe.Doble()), static_cast<int>(moneda.Entero()), false) +
                  QLatin1Char('#');
    });
    Regla(t, "Importe en Euros", [](const ContextoCampos& c, ValorItem& v) {
        // The engines differ when a conversion fails, as with a rate of 0: the page falls back to
        // the amount in its own currency, the paper leaves the item blank.
        if (c.motor == MotorImpresion::Html) {
            v.texto = ImporteOtraMonedaHTML(c.registro);
            return;
        }
        v.texto = ImporteOtraMoneda(c.registro.Campo(QStringLiteral("Importe")), c.registro.Campo(QStringLiteral("Moneda")));
    });
    Regla(t, "Importe Parte", [](const ContextoCampos& c, ValorItem& v) {
        const QString partes = QStringLiteral("Partes de Trabajo");
        // On a format of any other kind the item stays blank, since the same number there names a
        // different document.
        if (c.registro.Encontrado() && c.formato.fichero == partes)
            v.texto = ImporteParteMonedaPrincipal(c.numero, partes);
    });

    OtroCampoDelRegistro(t);
    return t;
}

// --- the detail area -----------------------------------------------------------------

const RegistroImpreso& LineaDe(const ContextoCampos& c) {
    // A detail rule run without a line fails with the database's own "no current record" error,
    // which ResolverCampo turns into a blank item.
    if (!c.linea) db::Lanzar(db::error::SinRegistroActual);
    return *c.linea;
}

// The row's own data, or the line's worked out for this item alone.
const FilaDetalle& FilaDe(const ContextoCampos& c, std::optional<FilaDetalle>& propia) {
    // The returned reference may point into 'propia', which the caller supplies, so that variable
    // must live as long as the row is in use. This path passes no shared state, so it reads the
    // article again for each item that asks.
    if (c.fila) return *c.fila;
    propia = FilaDocumento(c.formato, c.registro, LineaDe(c));
    return *propia;
}

// As with FilaDe, the reference may be to the caller's local object. What a rule stores there is
// gone when the item is done, so without shared state no subtotal builds up from line to line.
EstadoCampos& EstadoDe(const ContextoCampos& c, EstadoCampos& propio) { return c.estado ? *c.estado : propio; }

// A value as displayed with a code, read back as a Single: the number
// rounded as the display rounds it (the text itself where it is none).
float ComoMostrado(const db::Valor& v, int codigo) {
    // With a code of two decimals, 12.3456 reads back as 12.35, the figure the reader of the paper
    // would multiply with. kSinTipo asks for no rounding, and the other kinds go through their
    // display text.
    switch (v.Tipo()) {
    case db::TipoValor::Single: case db::TipoValor::Doble: case db::TipoValor::Moneda:
        return static_cast<float>(codigo == kSinTipo ? v.Doble() : Redondear(v.Doble(), DecimalesDeCodigo(codigo)));
    default: return ASingle(FormatearValor(v, codigo));
    }
}

// A field of the line as displayed with a code, read back as a Single.
float Mostrado(const ContextoCampos& c, const QString& campo, int codigo) {
    return ComoMostrado(LineaDe(c).Campo(campo), codigo);
}

QString EnBlancoSiCero(const db::Valor& v, int codigo) { return v.Doble() == 0 ? QString() : FormatearValor(v, codigo); }

// A money text, empty when it reads back as zero.
QString ImporteNoNulo(float n, int moneda) {
    const db::Valor v(n);
    // The rounded amount is tested, not the raw one: 0.004 with two decimals would print as zero,
    // so it is left blank.
    return Redondear(v.Doble(), DecimalesDeCodigo(moneda)) == 0 ? QString() : FormatearValor(v, moneda);
}

// "Precio" as displayed with the IVA added, in single precision.
float PrecioConIVA(const ContextoCampos& c, int moneda) {
    // A price of 10 with an IVA of 21 gives 10 x 21 / 100 + 10 = 12.1. The products are taken in
    // double and only the result is cut to single.
    const float p = Mostrado(c, QStringLiteral("Precio"), moneda);
    const float i = Mostrado(c, QStringLiteral("IVA"), kSinTipo);
    return static_cast<float>(double(p) * i / 100.0 + p);
}

// Quantity x price less the line's discount, each step stored in single precision.
float NetoLinea(const ContextoCampos& c, float precio) {
    // 'precio' must come already rounded as it is displayed. Three units at 12.5 with a discount
    // of 10 give 37.5, less 3.75, so 33.75.
    const float b = static_cast<float>(double(Mostrado(c, QStringLiteral("Cantidad"), 3)) * precio);
    const float d = static_cast<float>(double(b) * Mostrado(c, QStringLiteral("Descuento"), 4) / 100.0);
    return static_cast<float>(double(b) - d);
}

// The HTML page works its figures in double precision, from the texts the
// line's values display with their codes.
double MostradoDoble(const ContextoCampos& c, const QString& campo, int codigo) {
    return ADoble(FormatearValor(LineaDe(c).Campo(campo), codigo));
}

double NetoLineaDoble(const ContextoCampos& c, int moneda) {
    // The same sum as NetoLinea, but only the three inputs are rounded, as displayed; nothing is
    // cut to single between the steps, so the page and the paper can differ in the last digit.
    const double bruto = MostradoDoble(c, QStringLiteral("Cantidad"), 3) * MostradoDoble(c, QStringLiteral("Precio"), moneda);
    return bruto - bruto * MostradoDoble(c, QStringLiteral("Descuento"), 4) / 100.0;
}

// A money text, empty when it reads back as zero.
QString TextoNoNulo(double n, int moneda) {
    const QString texto = FormatearValor(db::Valor(n), moneda);
    return ADoble(texto) == 0 ? QString() : texto;
}

// "Ancho" and "Largo": the count, "x" and the measure where the row shows counts.
void Medida(TablaCampos& t, const char* item, const char* numeroCampo) {
    const QString medida = QString::fromUtf8(item);
    const QString numero = QString::fromUtf8(numeroCampo);
    t.Anadir(medida, [=](const ContextoCampos& c, ValorItem& v) {
        const db::Valor valor = LineaDe(c).Campo(medida);
        // A zero measure leaves the item blank, whatever count goes with it.
        if (valor.Doble() == 0) return;
        std::optional<FilaDetalle> propia;
        const db::Valor cuenta = LineaDe(c).Campo(numero);
        // The counts show on sales rows only, where Fila sets medidasConNumero. There a count of 2
        // puts "2x" before the measure; a count of 0, or a row of another side, shows the measure
        // alone.
        if (FilaDe(c, propia).medidasConNumero && cuenta.Doble() != 0)
            v.texto = FormatearValor(cuenta) + QLatin1Char('x') + FormatearValor(valor, 6);
        else
            v.texto = FormatearValor(valor, 6);
    });
}

QString SufijoUnidad(const QString& tipoArticulo) {
    if (tipoArticulo == QLatin1String("Unidades")) return QStringLiteral(" U.");
    if (tipoArticulo == QLatin1String("Metros Lineales")) return QStringLiteral(" ML");
    if (tipoArticulo == QLatin1String("Metros Cuadrados")) return QStringLiteral(" M2");
    if (tipoArticulo == QLatin1String("Metros Cubicos")) return QStringLiteral(" M3");
    if (tipoArticulo == QLatin1String("Mano de Obra")) return QStringLiteral(" H.");
    return QString();
}

// A field of the row's article as its record shows it; empty without an article.
QString DeArticulo(const ContextoCampos& c, const QString& campo) {
    std::optional<FilaDetalle> propia;
    // The reference may lead into 'propia' above, which is why that variable is declared here and
    // not inside FilaDe.
    const RegistroImpreso& articulo = FilaDe(c, propia).articulo;
    return articulo.Encontrado() ? FormatearValor(articulo.Campo(campo)) : QString();
}

TablaCampos CrearDetalle() {
    TablaCampos t;
    ReglaTextoFijo(t);
    const auto enBlanco = [&t](const char* campo, int codigo) {
        const QString f = QString::fromUtf8(campo);
        t.Anadir(f, [=](const ContextoCampos& c, ValorItem& v) { v.texto = EnBlancoSiCero(LineaDe(c).Campo(f), codigo); });
    };
    enBlanco("Unidades", 5);
    Medida(t, "Ancho", "NumeroAncho");
    enBlanco("MultiploAncho", kSinTipo);
    Medida(t, "Largo", "NumeroLargo");
    enBlanco("MultiploLargo", kSinTipo);
    enBlanco("Alto", 6);
    Regla(t, "Cantidad", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = EnBlancoSiCero(LineaDe(c).Campo(QStringLiteral("Cantidad")), 3);
        // The unit follows the article's kind and travels apart from the number in 'sufijo'; a
        // line without an article gets an empty one.
        v.sufijo = SufijoUnidad(DeArticulo(c, QStringLiteral("Tipo Articulo")));
    });
    Regla(t, "Precio", [](const ContextoCampos& c, ValorItem& v) {
        std::optional<FilaDetalle> propia;
        v.texto = EnBlancoSiCero(LineaDe(c).Campo(QStringLiteral("Precio")), FilaDe(c, propia).moneda);
    });
    Regla(t, "Precio con IVA", [](const ContextoCampos& c, ValorItem& v) {
        std::optional<FilaDetalle> propia;
        const int moneda = FilaDe(c, propia).moneda;
        // The page adds the IVA in double precision from the displayed texts, the paper in single
        // through PrecioConIVA. In both the item stays blank when the result is 0.
        if (c.motor == MotorImpresion::Html) {
            const double p = MostradoDoble(c, QStringLiteral("Precio"), moneda);
            const double precio = p + p * MostradoDoble(c, QStringLiteral("IVA"), kSinTipo) / 100.0;
            if (precio != 0) v.texto = FormatearValor(db::Valor(precio), moneda);
            return;
        }
        const float p = PrecioConIVA(c, moneda);
        if (p != 0) v.texto = FormatearValor(db::Valor(p), moneda);
    });
    Regla(t, "Descuento", [](const ContextoCampos& c, ValorItem& v) {
        const RegistroImpreso& l = LineaDe(c);
        // A line with neither price nor quantity, such as one that only carries text, shows no
        // discount even if one is stored.
        if (l.Campo(QStringLiteral("Precio")).Doble() == 0 && l.Campo(QStringLiteral("Cantidad")).Doble() == 0) return;
        const db::Valor descuento = l.Campo(QStringLiteral("Descuento"));
        // Tested as displayed, so a discount that would round to zero is left out, not printed as
        // 0.
        if (ComoMostrado(descuento, 4) != 0) v.texto = FormatearValor(descuento, 4);
    });
    Regla(t, "Importe", [](const ContextoCampos& c, ValorItem& v) {
        std::optional<FilaDetalle> propia;
        EstadoCampos propio;
        EstadoCampos& e = EstadoDe(c, propio);
        const int moneda = FilaDe(c, propia).moneda;
        // A subtotal line prints what the lines since the last one added up.
        if (e.lineaTotalPartida) {
            // The Descripcion rule sets the flag, so on a subtotal line that item must be resolved
            // before this one, with the same shared state. Otherwise the line is priced like any
            // other.
            v.negrita = true;
            v.texto = FormatearValor(db::Valor(e.sumaPartida), moneda);
            // Starts the next group: lines of 10 and 20 print 30 here, and a single line of 5
            // after them gives 5 at the next subtotal.
            e.sumaPartida = 0;
            return;
        }
        if (c.motor == MotorImpresion::Html) {
            v.texto = TextoNoNulo(NetoLineaDoble(c, moneda), moneda);
            // The printed text is read back and added, so the subtotal matches the column above it
            // and not the unrounded amounts.
            e.sumaPartida = static_cast<float>(double(e.sumaPartida) + ASingle(v.texto));
            return;
        }
        const db::Valor n(NetoLinea(c, Mostrado(c, QStringLiteral("Precio"), moneda)));
        // What is printed adds, as it reads back; a blank adds 0.
        const double mostrado = Redondear(n.Doble(), DecimalesDeCodigo(moneda));
        if (mostrado == 0) return;
        v.texto = FormatearValor(n, moneda);
        // Two lines worth 1.004 print as 1.00 each and add up to 2.00, where the raw amounts would
        // give 2.01.
        e.sumaPartida = static_cast<float>(double(e.sumaPartida) + static_cast<float>(mostrado));
    });
    Regla(t, "Importe con IVA", [](const ContextoCampos& c, ValorItem& v) {
        std::optional<FilaDetalle> propia;
        const int moneda = FilaDe(c, propia).moneda;
        if (c.motor == MotorImpresion::Html) {
            // The line's IVA and RE as stored, on the net amount.
            const RegistroImpreso& l = LineaDe(c);
            const double n = NetoLineaDoble(c, moneda);
            const double tipos = l.Campo(QStringLiteral("IVA")).Doble() + l.Campo(QStringLiteral("RE")).Doble();
            v.texto = TextoNoNulo(n + n * tipos / 100.0, moneda);
            return;
        }
        // On paper the unit price with IVA is rounded first and then multiplied. A price of 0.33
        // with an IVA of 21 is 0.3993, shown as 0.40, so 100 units give 40.00; the page's way, 33
        // plus 21 per cent, gives 39.93. The paper adds no RE here.
        const float p = ComoMostrado(db::Valor(PrecioConIVA(c, moneda)), moneda);
        v.texto = ImporteNoNulo(NetoLinea(c, p), moneda);
    });
    Regla(t, "Descripcion", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = FormatearValor(LineaDe(c).Campo(QStringLiteral("Descripcion")));
        if (v.texto == QLatin1String("Total Partida")) {
            v.negrita = true;
            EstadoCampos propio;
            // The flag outlives this item on purpose, for the Importe rule of the same line.
            // Whoever walks the lines has to clear it before the next one, as RecorrerAlbaran
            // does.
            EstadoDe(c, propio).lineaTotalPartida = true;
        }
    });
    const auto articulo = [&t](const char* item, const char* campo) {
        const QString f = QString::fromUtf8(campo);
        t.Anadir(QString::fromUtf8(item), [f](const ContextoCampos& c, ValorItem& v) { v.texto = DeArticulo(c, f); });
    };
    articulo("Familia Articulo", "Familia");
    Regla(t, "Nombre Familia Articulo", [](const ContextoCampos& c, ValorItem& v) {
        std::optional<FilaDetalle> propia;
        // The page reads family 0 for a line without an article; the paper nothing.
        if (c.motor == MotorImpresion::Papel && !FilaDe(c, propia).articulo.Encontrado()) return;
        const std::int32_t familia = ALargo(DeArticulo(c, QStringLiteral("Familia")));
        v.texto = NombreDe(c, QStringLiteral("Familias"), db::Valor(familia), QStringLiteral("Nombre"));
    });
    articulo("Ubicacion Articulo", "Ubicacion");
    articulo("Ref. Proveedor Articulo", "Referencia Proveedor");
    articulo("Medida Articulo", "Medida");
    articulo("Unidad Medida Articulo", "Unidad Medida");
    articulo("Peso Articulo", "Peso");
    articulo("Color Articulo", "Color");
    articulo("Talla Articulo", "Talla");
    articulo("Fecha Alta Articulo", "Fecha Alta");
    articulo("Fecha Caducidad Articulo", "Fecha Caducidad");
    articulo("Dias Garantia Articulo", "Dias Garantia");
    articulo("Unidades Bulto Articulo", "Unidades Bulto");
    articulo("Notas Articulo", "Notas");
    Regla(t, "Observaciones Articulo", [](const ContextoCampos& c, ValorItem& v) {
        v.multilinea = true;
        v.texto = DeArticulo(c, QStringLiteral("Observaciones"));
    });
    // The page's line has no work name: the name is any other field there.
    ReglaHtml(t, "Nombre Obra", CampoDeLinea, [](const ContextoCampos& c, ValorItem& v) {
        const RegistroImpreso& l = LineaDe(c);
        if (l.TieneCampo(QStringLiteral("Obra")))
            v.texto = NombreDe(c, QStringLiteral("Obras"), l.Campo(QStringLiteral("Obra")), QStringLiteral("Nombre"));
    });
    // The packs of the line's quantity, by the article's units per pack.
    ReglaHtml(t, "Cantidad Cajas", [](const ContextoCampos& c, ValorItem& v) {
        const db::Valor cantidad = LineaDe(c).Campo(QStringLiteral("Cantidad"));
        if (cantidad.Doble() == 0) return;
        const std::int32_t bulto = ALargo(DeArticulo(c, QStringLiteral("Unidades Bulto")));
        // 30 units in packs of 12 give 2.5: the fraction is kept, not rounded up to whole packs.
        // An article with no units per pack, or no article, leaves the item blank and avoids a
        // division by zero.
        if (bulto != 0) v.texto = FormatearValor(db::Valor(cantidad.Doble() / bulto), 3);
    }, CampoDeLinea);
    for (const char* nombre : {"Hora Inicio", "Hora Fin"}) {
        const QString campo = QString::fromUtf8(nombre);
        // The page shows only hours and minutes of the stored value, on the 24-hour clock; on
        // paper the same names print the field's ordinary display text.
        ReglaHtml(t, nombre, [campo](const ContextoCampos& c, ValorItem& v) {
            const db::Valor hora = LineaDe(c).Campo(campo);
            if (!hora.EsNuloOVacio()) v.texto = hora.FechaHora().time().toString(QStringLiteral("HH:mm"));
        }, CampoDeLinea);
    }
    t.OtroNombre(CampoDeLinea);
    return t;
}

// The rules for a row that stands for a whole delivery note, which RecorrerAlbaran passes when the
// format asks for no detail. No rule for other names is set, so apart from the fixed text,
// Descripcion and Importe, an item stays blank on such a row.
TablaCampos CrearAlbaran() {
    TablaCampos t;
    ReglaTextoFijo(t);
    const auto albaran = [](const ContextoCampos& c) -> const AlbaranImpreso& {
        // The row must carry its note; without one the rule fails and its item is left blank.
        if (!c.fila || !c.fila->albaran) db::Lanzar(db::error::SinRegistroActual);
        return *c.fila->albaran;
    };
    Regla(t, "Descripcion", [=](const ContextoCampos& c, ValorItem& v) { v.texto = albaran(c).encabezado; });
    Regla(t, "Importe", [=](const ContextoCampos& c, ValorItem& v) {
        const AlbaranImpreso& a = albaran(c);
        v.texto = TotalDocumento(a.numero, a.tipo->nombre, QString(), QStringLiteral("Total"));
    });
    return t;
}

// --- the foot area ---------------------------------------------------------------------

// The columns of the tax rows, as their names begin: "Base Imponible 1" .. "Importe RE 5".
constexpr std::array<const char*, 5> kColumnasImpuesto = {"Base Imponible", "IVA", "Importe IVA", "RE", "Importe RE"};
constexpr int kCubetas = 5;

// 'columna' is an index into kColumnasImpuesto, from 0; 'fila' counts from 1, as the item names
// do.
struct FilaImpuesto {
    std::size_t columna = 0;
    int fila = 0;
};

// The column and row a tax row's name gives; nullopt for any other name.
std::optional<FilaImpuesto> FilaImpuestoDe(const QString& campo) {
    // Split at the last blank, because the column names contain blanks themselves: "Importe IVA 3"
    // gives column 2 and row 3. The part before it must match a column name exactly, so "Total IVA
    // 3" is none of them.
    const int blanco = campo.lastIndexOf(QLatin1Char(' '));
    if (blanco < 0) return std::nullopt;
    bool numero = false;
    const int fila = campo.mid(blanco + 1).toInt(&numero);
    // Row 0 and below are refused here, so CeldaImpuesto can subtract 1 and still have a valid
    // index.
    if (!numero || fila < 1) return std::nullopt;
    for (std::size_t k = 0; k < kColumnasImpuesto.size(); ++k)
        if (campo.left(blanco) == QLatin1String(kColumnasImpuesto[k])) return FilaImpuesto{k, fila};
    return std::nullopt;
}

// A tax row's cell: row n is the document's n-th IVA rate (its base, rate
// and amount) and its n-th RE rate; a row past them shows 0.
void CeldaImpuesto(const ContextoCampos& c, ValorItem& v, FilaImpuesto f) {
    const TotalesImpresos t = TotalesDe(c);
    double valor = 0;
    // Columns 0 to 2 read the IVA rates and columns 3 and 4 the RE rates. The two lists are
    // separate, so row 2 of one need not belong to row 2 of the other.
    const auto& tipos = f.columna < 3 ? t.totales.iva : t.totales.re;
    const std::size_t i = static_cast<std::size_t>(f.fila - 1);
    if (i < tipos.size()) {
        const TotalesDocumento::TipoImpuestoDocumento& b = tipos[i];
        // "Importe RE 2" is column 4, row 2: it takes the amount of the second RE entry. Columns 1
        // and 3 take the rate, column 0 the base.
        valor = f.columna == 0 ? b.base.ADoble() : f.columna == 1 || f.columna == 3 ? b.tipo : b.importe.ADoble();
    }
    // The amounts in the document's own currency; rates without a code.
    const bool enMoneda = f.columna != 1 && f.columna != 3;
    v.texto = enMoneda ? FormatearValor(db::Valor(valor), static_cast<int>(c.registro.Campo(QStringLiteral("Moneda")).Entero()))
                       : FormatearValor(db::Valor(valor));
}

TablaCampos CrearPie() {
    TablaCampos t;
    ReglaTextoFijo(t);
    const auto total = [&t](const char* item, const char* concepto) {
        const QString k = QString::fromUtf8(concepto);
        t.Anadir(QString::fromUtf8(item), [k](const ContextoCampos& c, ValorItem& v) {
            // TotalesDe answers by value. Binding a const reference to a member of the result
            // keeps the whole temporary alive until the rule ends.
            const TotalesDocumento& d = TotalesDe(c).totales;
            v.texto = TextoMonedaPrincipal(ConceptoTotales(d, k), d.moneda);
        });
    };
    const auto cabecera = [&t](const char* item, const char* campo, int codigo) {
        const QString f = QString::fromUtf8(campo);
        t.Anadir(QString::fromUtf8(item),
                 [=](const ContextoCampos& c, ValorItem& v) { v.texto = FormatearValor(c.registro.Campo(f), codigo); });
    };
    total("Suma Bruto", "Suma Bruto");
    total("Dtos. Lineales", "Dtos. Lineales");
    cabecera("% Dto. PP.", "Descuento PP", 4);
    total("Importe Dto. PP.", "Importe Dto. PP");
    total("Suma Neto", "Suma Neto");
    total("Total IVA", "Importe IVA");
    total("Total RE", "Importe RE");
    total("Gastos", "Gastos");
    total("Portes", "Portes");
    total("Total", "Total");
    // The five tax rows a format lays out; the rows past them are named below, with any other name.
    for (std::size_t k = 0; k < kColumnasImpuesto.size(); ++k)
        for (int n = 1; n <= kCubetas; ++n)
            t.Anadir(QStringLiteral("%1 %2").arg(QString::fromUtf8(kColumnasImpuesto[k])).arg(n),
                     [f = FilaImpuesto{k, n}](const ContextoCampos& c, ValorItem& v) { CeldaImpuesto(c, v, f); });
    total("Total Base Imponible", "Base Imponible");
    Regla(t, "Total Euros", [](const ContextoCampos& c, ValorItem& v) {
        const TotalesDocumento& d = TotalesDe(c).totales;
        // From the total as the main currency shows it, into the other one.
        const double total = ADoble(TextoMonedaPrincipal(d.total, d.moneda));
        // Dividing by the inverse of the rate is multiplying by it. With a rate of 200, a total of
        // 1000 in currency 1 shows as 5, and a total of 5 in currency 2 as 5 / (1 / 200) = 1000.
        v.texto = gMonedaPrincipal == 1 ? FormatearValor(db::Valor(total / gCambioMoneda), 2)
                                        : FormatearValor(db::Valor(total / (1.0 / gCambioMoneda)), 1);
    });
    cabecera("Retencion", "Retencion", 4);
    cabecera("% Retencion", "Retencion", 4);
    total("Importe Retencion", "Importe Retencion");
    for (int n = 1; n <= 6; ++n)
        for (const char* raiz : {"Numero", "Importe", "Importe Letra", "Vencimiento"}) {
            // The item's name is also the name of the calculated field, so the same string serves
            // as the key in this table and as the field asked for.
            const QString nombre = QString::fromUtf8("%1 %2º Recibo").arg(QString::fromUtf8(raiz)).arg(n);
            t.Anadir(nombre, [nombre](const ContextoCampos& c, ValorItem& v) {
                v.texto = ValorCampoCalculado(c.formato.tablaRegistro, db::Valor(c.numero), nombre);
            });
        }
    // The names the page's foot knows besides the paper's: concepts the totals
    // do not define (they give the total), the calculated fields, IRPF read
    // from the record's Gastos and Portes, the agent and the shipping terms.
    for (const char* concepto : {"Suma Trabajos", "Suma Materiales", "Bruto menos Dto.Lin.", "Dto. PP. Calculado"}) {
        const QString k = QString::fromUtf8(concepto);
        ReglaHtml(t, concepto, [k](const ContextoCampos& c, ValorItem& v) {
            const TotalesDocumento& d = TotalesDe(c).totales;
            v.texto = TextoMonedaPrincipal(ConceptoTotales(d, k), d.moneda);
        }, CampoDeCabecera);
    }
    ReglaHtml(t, "Total Cantidad", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = ValorCampoCalculado(c.formato.tablaRegistro, db::Valor(c.numero), c.item.campo);
    }, CampoDeCabecera);
    ReglaHtml(t, "% IRPF", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = FormatearValor(c.registro.Campo(QStringLiteral("Gastos")));
    }, CampoDeCabecera);
    ReglaHtml(t, "Importe IRPF", [](const ContextoCampos& c, ValorItem& v) {
        const db::Valor moneda = c.registro.Campo(QStringLiteral("Moneda"));
        v.texto = FormatearValor(c.registro.Campo(QStringLiteral("Portes")), static_cast<int>(moneda.Entero()));
    }, CampoDeCabecera);
    ReglaHtml(t, "Nombre Representante", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = DeTercero(c, QStringLiteral("Representante"), QStringLiteral("Representantes"), QStringLiteral("Nombre"));
    }, CampoDeCabecera);
    ReglaHtml(t, "Tipo Portes", TipoPortes, CampoDeCabecera);
    AnadirCampoFormaPago(t);
    AnadirCamposCliente(t);
    AnadirCampoNumero(t);
    // Rows past the fifth come from ItemsPieConImpuestos. "IVA 6" has no entry of its own in the
    // table, so it is recognised here before the record is asked for a field of that name.
    t.OtroNombre([](const ContextoCampos& c, ValorItem& v) {
        if (const auto f = FilaImpuestoDe(c.item.campo); f && f->fila > kCubetas) CeldaImpuesto(c, v, *f);
        else CampoDeCabecera(c, v);
    });
    return t;
}

}  // namespace

// --- the format ----------------------------------------------------------------

bool EsClaseImpresion(const QString& fichero, MotorImpresion motor) {
    // Only the HTML engine takes this kind; the same format opened for paper is refused.
    if (motor == MotorImpresion::Html && fichero == kPartesAsistencia) return true;
    return tipos::TipoDe(fichero) || tipos::MovimientosDe(fichero) || fichero == QLatin1String("Partes de Trabajo") ||
           fichero == QLatin1String("Ingresos") || fichero == QLatin1String("Gastos");
}

std::optional<FormatoDocumento> LeerFormatoDocumento(std::int32_t codigo, MotorImpresion motor) {
    const RegistroImpreso r = RegistroImpreso::Leer(kFormatos, db::Valor(codigo));
    if (!r.Encontrado()) return std::nullopt;
    FormatoDocumento f;
    f.codigo = codigo;
    f.fichero = r.Campo(QStringLiteral("Fichero")).Texto();
    // Refused before the rest is read: a format whose Fichero is not printable answers as if it
    // did not exist. From here on 'tipo' may still be null, for kinds that are printable but have
    // no document type.
    if (!EsClaseImpresion(f.fichero, motor)) return std::nullopt;
    f.tipo = tipos::TipoDe(f.fichero);
    // A kind with a document type, or the attendance sheets, keeps its record in a header table,
    // such as "Cabecera Partes de Asistencia". Any other kind is read from the table that Fichero
    // names.
    f.tablaRegistro = f.tipo || f.fichero == kPartesAsistencia ? QStringLiteral("Cabecera ") + f.fichero : f.fichero;
    // A format that does not say takes the default page.
    f.paginaPredeterminada = SiNoDe(r.Campo(QStringLiteral("Pagina Predeterminada"))).value_or(true);
    f.ancho = SimpleDe(r.Campo(QStringLiteral("Ancho")));
    f.alto = SimpleDe(r.Campo(QStringLiteral("Alto")));
    f.altoCabecera = SimpleDe(r.Campo(QStringLiteral("Alto Cabecera")));
    f.altoPie = SimpleDe(r.Campo(QStringLiteral("Alto Pie")));
    f.archivoImagen = FormatearValor(r.Campo(QStringLiteral("Archivo Imagen")));
    f.horizontalImagen = SimpleDe(r.Campo(QStringLiteral("Horizontal Imagen")));
    f.verticalImagen = SimpleDe(r.Campo(QStringLiteral("Vertical Imagen")));
    f.detalle = r.Campo(QStringLiteral("Detalle")).Booleano();
    // The table may lack this column, and Campo throws for a name it does not find; in that case
    // the member keeps its initial value.
    if (r.TieneCampo(QStringLiteral("Sin Cabecera"))) f.sinCabecera = r.Campo(QStringLiteral("Sin Cabecera")).Booleano();
    return f;
}

std::optional<double> ItemFormato::Paso() const {
    if (!tamano) return std::nullopt;
    // The height of one text row: 28 twips for each point of letter size, or 1.4 times the letter,
    // as a point is 20 twips. Size 10 gives 280 twips, about 0.49 cm. An item without a size has
    // no row height.
    return ui::Twips(*tamano * 28.0).Cm();
}

std::vector<ItemFormato> LeerItemsFormato(std::int32_t codigo, AreaFormato area) {
    // The loop below reads these columns by their position, 0 to 12, so the order here and the
    // indexes there must change together.
    static const char* const kColumnas[] = {"Campo", "Texto", "Horizontal", "Vertical", "FinHorizontal", "FinVertical", "Fuente",
                                            "Tamaño", "Color", "Negrita", "Cursiva", "Subrayado", "Alineacion"};
    std::vector<db::SentenciaSql> columnas;
    for (const char* c : kColumnas) columnas.push_back(db::Identificador::De(QString::fromUtf8(c)));
    std::vector<ItemFormato> items;
    db::Consulta rs(BaseDatosCompartida(),
                    db::SentenciaSql("SELECT %1 FROM %2 WHERE [Codigo] = ? AND [Ubicacion] = ? ORDER BY [Linea]",
                                     {db::SentenciaSql::Unir(columnas, ", "), db::Identificador::De(kCampos)}),
                    {db::Valor(codigo), db::Valor(TextoAreaFormato(area))});
    while (rs.Paso()) {
        ItemFormato i;
        i.campo = rs.Columna(0).Texto();
        i.texto = rs.Columna(1).Texto();
        i.horizontal = SimpleDe(rs.Columna(2));
        i.vertical = SimpleDe(rs.Columna(3));
        i.finHorizontal = SimpleDe(rs.Columna(4));
        i.finVertical = SimpleDe(rs.Columna(5));
        i.fuente = TextoDe(rs.Columna(6));
        const db::Valor tamano = rs.Columna(7);
        if (!tamano.EsNuloOVacio()) i.tamano = static_cast<int>(tamano.Entero());
        i.color = TextoDe(rs.Columna(8));
        i.negrita = SiNoDe(rs.Columna(9));
        i.cursiva = SiNoDe(rs.Columna(10));
        i.subrayado = SiNoDe(rs.Columna(11));
        i.alineacion = rs.Columna(12).Texto();
        items.push_back(std::move(i));
    }
    return items;
}

// --- records ---------------------------------------------------------------------

QString CampoClave(const QString& tabla) {
    // The key is whatever field comes first in the table's first index, so the order of the
    // indexes decides how records are found. A table without an index cannot be looked up and
    // raises an error.
    const auto def = BaseDatosCompartida().TableDefPtr(tabla);
    if (def->indices.empty() || def->indices.front().campos.empty()) db::Lanzar(db::error::IndiceNoEncontrado, tabla);
    return def->indices.front().campos.front().nombre;
}

namespace {

// The rows of a lines table whose 'campoClave' is 'numero', in "Linea" order,
// through a prepared statement kept for the next document.
void RecorrerLineas(const QString& tablaLineas, const QString& campoClave, std::int32_t numero,
                    const std::function<void(const RegistroImpreso&)>& cadaLinea, LineasLeidas* guardar = nullptr) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const auto def = bd.TableDefPtr(tablaLineas);
    db::Consulta c(bd,
                   db::SentenciaSql("SELECT * FROM %1 WHERE %2 = ? ORDER BY [Linea]",
                                    {db::Identificador::De(tablaLineas), db::Identificador::De(campoClave)}),
                   {db::Valor(numero)});
    // The totals select a document's lines by "Numero": only those rows are theirs.
    ColumnasLineaTotal columnas;
    // The rows are kept only on request. Without that, or with another key field, 'columnas' stays
    // as made, and the code below relies on that state not being 'completas'.
    if (guardar && campoClave == QLatin1String("Numero")) columnas = ColumnasLineaTotal::De(*def);
    std::vector<LineaTotal> totalizables;
    while (c.Paso()) {
        // The totals' figures are taken in the same pass that prints the line, which saves reading
        // the document twice.
        if (columnas.completas) totalizables.push_back(LeerLineaTotal(c, columnas));
        cadaLinea(RegistroImpreso::DeConsulta(c, def));
    }
    // Stored only after the last row, so a callback that throws midway leaves no half-read
    // document for the totals to use.
    if (columnas.completas) guardar->insert(ClaveLineasLeidas(tablaLineas, numero), std::move(totalizables));
}

}  // namespace

void RecorrerLineasDocumento(const FormatoDocumento& formato, std::int32_t numero,
                             const std::function<void(const RegistroImpreso&)>& cadaLinea) {
    // Needs a format with a document type: 'tipo' is used unchecked, and kinds without one have no
    // lines table. The lines are selected by the header's key field, which must have the same name
    // in both tables.
    RecorrerLineas(formato.tipo->lineas, CampoClave(formato.tablaRegistro), numero, cadaLinea);
}

RegistroImpreso RegistroImpreso::Leer(const QString& tabla, const db::Valor& clave) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const auto def = bd.TableDefPtr(tabla);
    db::Consulta c(
        bd, db::SentenciaSql("SELECT * FROM %1 WHERE %2 = ?", {db::Identificador::De(tabla), db::Identificador::De(CampoClave(tabla))}),
        {clave});
    // No row is not an error here: the caller gets a record for which Encontrado() is false, and
    // only asking it for a field throws.
    if (!c.Paso()) return RegistroImpreso();
    return DeConsulta(c, def);
}

// Expects a cursor over all the columns of the table that 'def' describes, in table order. The row
// keeps 'nombres' empty, which tells Posicion to take the names from the definition; that avoids a
// copy of every name for every line.
RegistroImpreso RegistroImpreso::DeConsulta(const db::Consulta& c, std::shared_ptr<const db::DefinicionTabla> def) {
    auto f = std::make_shared<Fila>();
    // The columns are the table's fields in order: their names stay in the definition.
    const int n = std::min(c.Columnas(), static_cast<int>(def->campos.size()));
    f->valores.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) f->valores.push_back(c.Columna(i));
    // Moved last, because the column count above still needs the definition.
    f->def = std::move(def);
    RegistroImpreso r;
    r.encontrado_ = true;
    r.fila_ = std::move(f);
    return r;
}

RegistroImpreso RegistroImpreso::PrimeraFila(const QString& tabla) {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::Recordset rs = bd.OpenTable(tabla);
    if (rs.Eof()) return RegistroImpreso();
    return DeFila(rs, bd.TableDefPtr(tabla));
}

RegistroImpreso RegistroImpreso::DeFila(const db::Recordset& rs, std::shared_ptr<const db::DefinicionTabla> def) {
    auto f = std::make_shared<Fila>();
    f->def = std::move(def);
    for (int i = 0; i < rs.FieldCount(); ++i) {
        // A recordset brings its own field names, so they are copied and Posicion searches them.
        // The definition is kept beside them for EsMemo.
        f->nombres << rs.FieldName(i);
        f->valores.push_back(rs.Field(i));
    }
    RegistroImpreso r;
    r.encontrado_ = true;
    r.fila_ = std::move(f);
    return r;
}

int RegistroImpreso::Posicion(const QString& nombre) const {
    // Covers a record that was not found and a row with neither names nor a definition: both
    // answer that no field exists.
    if (!fila_ || (fila_->nombres.isEmpty() && !fila_->def)) return -1;
    const Fila& f = *fila_;
    const int n = static_cast<int>(f.valores.size());
    const auto buscar = [&](const auto& nombreEn) {
        // Names are mostly asked for as the table spells them: a page asks
        // for several fields of every line, so most names differ at once.
        const QChar primera = nombre.isEmpty() ? QChar() : nombre.front();
        for (int i = 0; i < n; ++i) {
            const QString& a = nombreEn(i);
            if (a.size() == nombre.size() && (nombre.isEmpty() || a.front() == primera) && a == nombre) return i;
        }
        // Second pass, ignoring case, so "numero" still finds "Numero". It runs only when no exact
        // spelling matched, so an exact name wins over an earlier one that differs in case.
        for (int i = 0; i < n; ++i)
            if (nombreEn(i).compare(nombre, Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    if (f.nombres.isEmpty())
        return buscar([&](int i) -> const QString& { return f.def->campos[static_cast<std::size_t>(i)].nombre; });
    return buscar([&](int i) -> const QString& { return f.nombres[i]; });
}

db::Valor RegistroImpreso::Campo(const QString& nombre) const {
    // Two different errors: a record that was not found has no current row, while a found one may
    // lack the field. Callers that must tell them apart ask Encontrado() or TieneCampo() first.
    if (!encontrado_) db::Lanzar(db::error::SinRegistroActual);
    const int i = Posicion(nombre);
    if (i < 0) db::Lanzar(db::error::ElementoNoEncontrado, nombre);
    return fila_->valores[static_cast<std::size_t>(i)];
}

bool RegistroImpreso::TieneCampo(const QString& nombre) const { return encontrado_ && Posicion(nombre) >= 0; }

bool RegistroImpreso::EsMemo(const QString& nombre) const {
    // The type is known only from the table's definition; a row without one is treated as having
    // no memo fields.
    if (!fila_ || !fila_->def) return false;
    const db::DefinicionCampo* c = fila_->def->Campo(nombre);
    return c && c->tipo == db::TipoCampo::Memo;
}

std::vector<RegistroImpreso> LeerLineasDocumento(const QString& tablaLineas, const QString& campoClave, std::int32_t numero,
                                                 LineasLeidas* guardar) {
    std::vector<RegistroImpreso> lineas;
    // Copying a record copies the pointer to its row, not the values, so gathering the lines this
    // way costs little.
    RecorrerLineas(tablaLineas, campoClave, numero, [&](const RegistroImpreso& l) { lineas.push_back(l); }, guardar);
    return lineas;
}

// --- the rows of the detail area -----------------------------------------------------

namespace {

RegistroImpreso ArticuloDe(const RegistroImpreso& linea, EstadoCampos* estado) {
    const db::Valor referencia = linea.Campo(QStringLiteral("Articulo"));
    // An empty reference names no article and is no key to look up.
    if (referencia.EsNuloOVacio() || referencia.Texto().isEmpty()) return RegistroImpreso();
    if (!estado) return RegistroImpreso::Leer(QStringLiteral("Articulos"), referencia);
    const auto i = estado->articulos.constFind(referencia.Texto());
    if (i != estado->articulos.constEnd()) return i.value();
    RegistroImpreso articulo = RegistroImpreso::Leer(QStringLiteral("Articulos"), referencia);
    // A reference missing from the table is kept as well, as an empty record, so a repeated
    // unknown article is searched for once per run.
    estado->articulos.insert(referencia.Texto(), articulo);
    return articulo;
}

FilaDetalle Fila(const RegistroImpreso& linea, const db::Valor& moneda, bool ventas, EstadoCampos* estado) {
    FilaDetalle f;
    // A line whose article cannot be read, or that has no "Articulo" field, still prints: the row
    // just goes on with an empty article record.
    Omitir([&] { f.articulo = ArticuloDe(linea, estado); });
    f.moneda = static_cast<int>(moneda.Entero());
    f.medidasConNumero = ventas;
    return f;
}

}  // namespace

FilaDetalle FilaDocumento(const FormatoDocumento& formato, const RegistroImpreso& cabecera, const RegistroImpreso& linea,
                          EstadoCampos* estado) {
    db::Valor moneda;
    Omitir([&] { moneda = cabecera.Campo(QStringLiteral("Moneda")); });
    // A kind without a document type belongs to no side, so its rows show measures without counts.
    return Fila(linea, moneda, formato.tipo && formato.tipo->lado == tipos::Lado::Ventas, estado);
}

FilaDetalle FilaAlbaran(const AlbaranImpreso& albaran, const RegistroImpreso& linea, EstadoCampos* estado) {
    return Fila(linea, albaran.moneda, albaran.tipo && albaran.tipo->lado == tipos::Lado::Ventas, estado);
}

std::optional<AlbaranImpreso> AlbaranDeLinea(const FormatoDocumento& formato, const RegistroImpreso& linea) {
    AlbaranImpreso a;
    // The line that stands for a note carries the note's number inside its "Articulo" text.
    a.numero = NumeroAlbaranDeLinea(linea.Campo(QStringLiteral("Articulo")).Texto());
    // A number that does not read names no note, whatever row 0 holds.
    if (a.numero == 0) return std::nullopt;
    // The notes of the document's own side, as its totals count them.
    a.tipo = tipos::TipoDe(TipoAlbaranDe(formato.fichero));
    if (!a.tipo) return std::nullopt;
    // Found by the first field of its first index, as every header is.
    db::Consulta c(BaseDatosCompartida(),
                   db::SentenciaSql("SELECT [Fecha], [Moneda] FROM %1 WHERE %2 = ?",
                                    {db::Identificador::De(a.tipo->cabecera), db::Identificador::De(CampoClave(a.tipo->cabecera))}),
                   {db::Valor(a.numero)});
    if (!c.Paso()) return std::nullopt;
    a.moneda = c.Columna(1);
    a.encabezado = QString::fromUtf8("Albarán nº ") + FormatearValor(db::Valor(a.numero)) + QStringLiteral(" del ") +
                   FormatearValor(c.Columna(0));
    return a;
}

void RecorrerAlbaran(const FormatoDocumento& formato, const RegistroImpreso& referencia, const std::vector<ItemFormato>& items,
                     bool conEncabezado, EstadoCampos& estado, const PasosAlbaran& pasos) {
    std::optional<AlbaranImpreso> albaran;
    Omitir([&] { albaran = AlbaranDeLinea(formato, referencia); });
    // A line that names no readable note is passed over without a message, and no callback runs.
    if (!albaran) return;
    if (!formato.detalle) {
        FilaDetalle fila;
        // The pointer leads to the local variable above, so it is good only during the call; a
        // callback must not keep the row for later.
        fila.albaran = &*albaran;
        pasos.fila(fila);
        return;
    }
    std::vector<RegistroImpreso> lineas;
    Omitir([&] {
        // Here the lines table's own key is used, not the header's. The rows also go into the
        // shared state, where the totals can pick them up and need not read the note again.
        lineas = LeerLineasDocumento(albaran->tipo->lineas, CampoClave(albaran->tipo->lineas), albaran->numero, &estado.lineas);
    });
    // Comes before the heading, so a note with no lines, or whose lines failed to read, does not
    // print a heading with nothing under it.
    if (lineas.empty()) return;
    // The heading is written in the place and style of the format's Descripcion item; a format
    // without that item gets no heading.
    const auto descripcion = std::find_if(items.begin(), items.end(),
                                          [](const ItemFormato& i) { return i.campo == QLatin1String("Descripcion"); });
    if (conEncabezado && descripcion != items.end()) pasos.encabezado(*descripcion, *albaran);
    for (const RegistroImpreso& l : lineas) {
        // Cleared for each line, or the first "Total Partida" would turn all later amounts into
        // subtotals. The running sum is not cleared here: it goes on from line to line, and from
        // one note to the next, until a subtotal prints it.
        estado.lineaTotalPartida = false;
        pasos.linea(l, FilaAlbaran(*albaran, l, &estado));
    }
}

TotalesImpresos TotalesImpresos::Calcular(std::int32_t numero, const QString& tipoDocumento, const LineasLeidas* leidas) {
    TotalesImpresos t;
    t.totales = CalcularTotalesDocumento(numero, tipoDocumento, QString(), leidas);
    return t;
}

TotalesImpresos TotalesDe(const ContextoCampos& c) {
    if (!c.estado) return TotalesImpresos::Calcular(c.numero, c.formato.fichero);
    // Worked out when first asked for and then fixed for the run. The lines read by then are
    // handed over, so it pays to print the detail before the foot.
    if (!c.estado->totales) c.estado->totales = TotalesImpresos::Calcular(c.numero, c.formato.fichero, &c.estado->lineas);
    return *c.estado->totales;
}

PieConImpuestos ItemsPieConImpuestos(const std::vector<ItemFormato>& items, const FormatoDocumento& formato, std::int32_t numero,
                                     EstadoCampos& estado) {
    // The rows grow from the items of the fifth row. One without a vertical position gives no
    // place to grow from and is left out.
    const auto quinta = [](const ItemFormato& i) {
        const auto f = FilaImpuestoDe(i.campo);
        return f && f->fila == kCubetas && i.vertical;
    };
    // Starts as a copy of the input, so entry k of the result matches entry k of 'items'; the last
    // loop depends on that, and added rows go only at the end.
    PieConImpuestos r{items, 0};
    if (!formato.tipo || std::none_of(items.begin(), items.end(), quinta)) return r;
    // Totals that cannot be read leave the foot as designed: its cells say nothing then.
    std::size_t tipos = 0;
    Omitir([&] {
        if (!estado.totales) estado.totales = TotalesImpresos::Calcular(numero, formato.fichero, &estado.lineas);
        tipos = std::max(estado.totales->totales.iva.size(), estado.totales->totales.re.size());
    });
    // A failed reading leaves 'tipos' at 0 and ends here as well, with the foot as designed. With
    // seven rates, two rows are added.
    if (tipos <= static_cast<std::size_t>(kCubetas)) return r;
    const int filas = static_cast<int>(tipos) - kCubetas;
    // The rows added below the lowest fifth-row item, at the largest pitch among the rows.
    double fondo = 0, paso = 0;
    for (const ItemFormato& i : items) {
        if (!quinta(i)) continue;
        const QString columna = i.campo.left(i.campo.lastIndexOf(QLatin1Char(' ')));
        // Looks for the same column's fourth-row item, whose distance to the fifth is this
        // column's pitch.
        const auto cuarta = std::find_if(items.begin(), items.end(), [&](const ItemFormato& o) {
            return o.vertical && o.campo == columna + QStringLiteral(" %1").arg(kCubetas - 1);
        });
        double p = cuarta != items.end() ? double(*i.vertical) - double(*cuarta->vertical) : 0;
        // Without a fourth row above this one, the item's own row height serves as the pitch, or
        // 0.45 cm when it has no size, so added rows never fall on top of each other.
        if (p <= 0) p = i.Paso().value_or(0.45);
        paso = std::max(paso, p);
        fondo = std::max(fondo, double(*i.vertical));
        for (int k = 1; k <= filas; ++k) {
            ItemFormato otra = i;
            otra.campo = columna + QStringLiteral(" %1").arg(kCubetas + k);
            // With the fourth row at 9.5 and the fifth at 10, the added rows stand at 10.5 and 11.
            // Each is reckoned from the fifth row, so rounding does not build up.
            otra.vertical = static_cast<float>(double(*i.vertical) + p * double(k));
            r.items.push_back(std::move(otra));
        }
    }
    // Uses the largest pitch, so the space made is enough for the column that grows most: a pitch
    // of 0.5 and two rows give 1 cm.
    r.crecimiento = paso * filas;
    const auto bajar = [&](std::optional<float>& v) {
        if (v) v = static_cast<float>(double(*v) + r.crecimiento);
    };
    // Runs over the original count only; the rows just added are already in their place and must
    // not be moved.
    for (std::size_t k = 0; k < items.size(); ++k) {
        ItemFormato& i = r.items[k];
        // Only the upper end decides: an item that starts at or above the lowest fifth-row item
        // keeps both its ends, even if it reaches further down.
        if (!i.vertical || double(*i.vertical) <= fondo) continue;
        bajar(i.vertical);
        bajar(i.finVertical);
    }
    return r;
}

// --- the rules ---------------------------------------------------------------------

void TablaCampos::Anadir(const QString& nombre, ReglaCampo regla) {
    // The first rule given for a name stands and later ones are ignored. Inserting without the
    // test would replace it, so the order of the calls that build a table would then matter the
    // other way round.
    if (!reglas_.contains(nombre)) reglas_.insert(nombre, std::move(regla));
}

// The pointer leads into the table itself, so it holds while the table is not changed. Null means
// neither a rule for the name nor one for other names.
const ReglaCampo* TablaCampos::Regla(const QString& nombre) const {
    const auto i = reglas_.constFind(nombre);
    if (i != reglas_.constEnd()) return &i.value();
    return otro_ ? &otro_ : nullptr;
}

const TablaCampos& CamposCabecera() {
    // Built at the first call and shared by every run after it, so a rule must keep nothing
    // between calls; what a run has to remember belongs in EstadoCampos.
    static const TablaCampos t = CrearCabecera();
    return t;
}

const TablaCampos& CamposDetalle() {
    static const TablaCampos t = CrearDetalle();
    return t;
}

const TablaCampos& CamposPie() {
    static const TablaCampos t = CrearPie();
    return t;
}

const TablaCampos& CamposAlbaran() {
    static const TablaCampos t = CrearAlbaran();
    return t;
}

const TablaCampos& CamposDeArea(AreaFormato area) {
    switch (area) {
    case AreaFormato::Cabecera: return CamposCabecera();
    case AreaFormato::Detalle: return CamposDetalle();
    case AreaFormato::Pie: return CamposPie();
    }
    return CamposCabecera();
}

ValorItem ResolverCampo(const TablaCampos& tabla, const ContextoCampos& contexto) {
    return ResolverCampo(tabla.Regla(contexto.item.campo), contexto);
}

// Taking the rule itself lets a caller look it up once per item and run it for every line. A null
// rule gives an empty value.
ValorItem ResolverCampo(const ReglaCampo* regla, const ContextoCampos& contexto) {
    ValorItem v;
    if (!regla) return v;
    // The rule works on a value of its own, handed over only if it ran to its end. One that sets
    // 'multilinea' and then throws, as the article's remarks can, leaves nothing half filled.
    ValorItem calculado;
    if (Omitir([&] { (*regla)(contexto, calculado); })) v = std::move(calculado);
    return v;
}

void AnadirCampoCaja(TablaCampos& t) {
    CampoTercero(t, QStringLiteral("Nombre Caja"), QStringLiteral("Caja"), QStringLiteral("Cajas"), QStringLiteral("Nombre"));
}

void AnadirCamposCliente(TablaCampos& t) {
    const QString cliente = QStringLiteral("Cliente");
    const QString clientes = QStringLiteral("Clientes");
    const auto plano = [&](const char* item, const char* campo) {
        CampoTercero(t, QString::fromUtf8(item), cliente, clientes, QString::fromUtf8(campo));
    };
    plano("Razon Social Cliente", "Razon Social");
    plano("Titular Cliente", "Titular");
    plano("Domicilio Cliente", "Domicilio");
    Regla(t, "Codigo Postal Cliente", [=](const ContextoCampos& c, ValorItem& v) {
        v.texto = CincoCifras(DeTercero(c, cliente, clientes, QStringLiteral("Codigo Postal")));
    });
    plano("Poblacion Cliente", "Poblacion");
    plano("Provincia Cliente", "Provincia");
    plano("Pais Cliente", "Pais");
    plano("Telefono 1 Cliente", "Telefono 1");
    plano("Telefono 2 Cliente", "Telefono 2");
    plano("Fax Cliente", "Fax");
    plano("E-Mail Cliente", "E-Mail");
    plano("Web Cliente", "Web");
    plano("NIF Cliente", "NIF");
    Regla(t, "Zona Cliente", [=](const ContextoCampos& c, ValorItem& v) {
        // A missing client has no zone to name: nothing, rather than a warning.
        const QString zona = DeTercero(c, cliente, clientes, QStringLiteral("Zona"));
        if (!zona.isEmpty()) v.texto = DescripcionCodigo(QStringLiteral("Zonas"), db::Valor(zona), QStringLiteral("Nombre"), true, true);
    });
    plano("Persona Contacto Cliente", "Persona Contacto");
    plano("Telefono Contacto Cliente", "Telefono Contacto");
    plano("Banco Cliente", "Banco");
    plano("Domicilio Banco Cliente", "Domicilio Banco");
    plano("Poblacion Banco Cliente", "Poblacion Banco");
    plano("Provincia Banco Cliente", "Provincia Banco");
    plano("Entidad Banco Cliente", "Entidad");
    plano("Sucursal Banco Cliente", "Sucursal");
    plano("DC Banco Cliente", "DC");
    plano("Cuenta Banco Cliente", "Cuenta");
    plano("IBAN Banco Cliente", "IBAN");
    Regla(t, "CC Para Imprimir Cliente", [=](const ContextoCampos& c, ValorItem& v) {
        // Joined in the order of a Spanish account number, bank, branch, control digits and
        // account, with the IBAN field in front; FormatoIBAN receives the whole as one string. A
        // part the client lacks just adds nothing.
        QString cuenta;
        for (const char* campo : {"IBAN", "Entidad", "Sucursal", "DC", "Cuenta"})
            cuenta += DeTercero(c, cliente, clientes, QString::fromUtf8(campo));
        v.texto = FormatoIBAN(cuenta);
    });
}

void AnadirCamposProveedor(TablaCampos& t) {
    const QString proveedor = QStringLiteral("Proveedor");
    const QString proveedores = QStringLiteral("Proveedores");
    for (const char* campo : {"Razon Social", "Domicilio", "Codigo Postal", "Poblacion", "Provincia", "Pais", "Telefono 1",
                              "Telefono 2", "Fax", "E-Mail", "Web", "NIF"}) {
        const QString f = QString::fromUtf8(campo);
        const QString item = f + QStringLiteral(" Proveedor");
        if (f == QLatin1String("Codigo Postal"))
            t.Anadir(item, [=](const ContextoCampos& c, ValorItem& v) {
                v.texto = CincoCifras(DeTercero(c, proveedor, proveedores, f));
            });
        else
            CampoTercero(t, item, proveedor, proveedores, f);
    }
}

// --- shared texts ------------------------------------------------------------------

QString NumeroDocumentoImpreso(const db::Valor& numero) {
    // An absent number is an error and not number 0, which would print as if it were a real
    // document.
    if (numero.EsNuloOVacio()) throw ErrorSistema(errores::UsoNoValidoDeNull, QStringLiteral("Numero"));
    return tipos::NumeroDocumento::DeClave(numero.Entero()).TextoImpreso();
}

QString ClaseEnSingular(const QString& fichero) {
    const int blanco = fichero.indexOf(QLatin1Char(' '));
    QString palabra = (blanco >= 0 ? fichero.left(blanco) : fichero).toLower();
    // "Albaranes" loses two letters and any other word one: "Partes de Trabajo" gives "parte" and
    // "Gastos" gives "gasto".
    palabra.chop(palabra == QLatin1String("albaranes") ? 2 : 1);
    return palabra;
}

QString NombreDocumentoImpreso(const FormatoDocumento& formato, std::int32_t numero) {
    QString clase = ClaseEnSingular(formato.fichero);
    // ClaseEnSingular leaves the word without its accent; the accent is put back only for this
    // text meant for reading.
    if (clase == QLatin1String("albaran")) clase = QStringLiteral("albarán");
    // An empty Fichero leaves an empty word, which has no first letter to raise.
    if (!clase.isEmpty()) clase[0] = clase[0].toUpper();
    // The printed form of a number applies to kinds with a document type; the others show the
    // plain number.
    const QString numeroImpreso = formato.tipo ? NumeroDocumentoImpreso(db::Valor(numero)) : QString::number(numero);
    return clase + QLatin1Char(' ') + numeroImpreso;
}

QString ImporteOtraMoneda(const db::Valor& importe, const db::Valor& moneda) {
    const int propia = static_cast<int>(moneda.Entero());
    // The amount is rounded as its own currency displays it before it is converted, so the result
    // agrees with the figure printed beside it.
    const double v = ADoble(FormatearValor(importe, propia));
    // There are two currencies, 1 and 2, and the target is the one that is not the main currency.
    const int otra = gMonedaPrincipal == 1 ? 2 : 1;
    // An amount kept in the other currency already is that amount.
    if (propia == otra) return FormatearValor(db::Valor(v), otra);
    // Raised in both directions: dividing by 0 has no result, and multiplying by it would print a
    // false zero amount.
    if (gCambioMoneda == 0) throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("gCambioMoneda"));
    // The rate is the units of currency 1 in one of currency 2. At a rate of 200, 500 in currency
    // 1 becomes 2.5, and 2.5 in currency 2 becomes 500.
    return FormatearValor(db::Valor(otra == 2 ? v / gCambioMoneda : v * gCambioMoneda), otra);
}

// The numeric test goes first, so a text that is no number is not taken for zero.
bool EsTextoCero(const QString& texto) { return EsNumerico(texto) && ADoble(texto) == 0; }

int CaracteresPorLinea() {
    const QString texto = LeerOpcion(QStringLiteral("ImprimirCaracteresLinea"));
    // 70 characters when the option is not set. A setting of 0 or less passes through, and
    // CortarEnPiezas then leaves its text uncut.
    return texto.isEmpty() ? 70 : AEntero(texto);
}

QStringList CortarEnPiezas(const QString& texto, int n) {
    QStringList piezas;
    QString resto = texto;
    while (n >= 1 && resto.size() > n) {
        // Cuts after the last blank among the first n characters, or at n when a word is longer
        // than that. With n = 10, "hola mundo cruel" gives "hola ", "mundo " and "cruel". The
        // blank stays with its piece, so the pieces joined give the text back, and each cut takes
        // at least one character, so the loop ends.
        const int blanco = resto.lastIndexOf(QLatin1Char(' '), n - 1);
        const int corte = blanco >= 0 ? blanco + 1 : n;
        piezas << resto.left(corte);
        resto = resto.mid(corte);
    }
    // The remainder is added even when empty, so the list has at least one piece.
    piezas << resto;
    return piezas;
}

QString MascaraMuestra(const QString& texto) {
    // The sample is as long as the text: "125" gives "999" and "abc" gives "XXX".
    return QString(texto.size(), EsNumerico(texto) ? QLatin1Char('9') : QLatin1Char('X'));
}
