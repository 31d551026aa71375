#include "printing/modCamposImpresion.h"

#include "banking/iban.h"
#include "calc/modImportes.h"
#include "calc/modLetras.h"
#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Recordset.h"

namespace {

const QString kFormatos = QStringLiteral("Formatos Impresion Documentos");
const QString kCampos = QStringLiteral("Campos Impresion Documentos");
// A kind no window makes: its table exists only in the files that hold one.
const QString kPartesAsistencia = QStringLiteral("Partes de Asistencia");

std::optional<float> SimpleDe(const db::Valor& v) {
    if (v.EsNuloOVacio()) return std::nullopt;
    return static_cast<float>(v.Doble());
}

std::optional<bool> SiNoDe(const db::Valor& v) {
    if (v.EsNuloOVacio()) return std::nullopt;
    return v.Booleano();
}

std::optional<QString> TextoDe(const db::Valor& v) {
    if (v.EsNuloOVacio()) return std::nullopt;
    return v.Texto();
}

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

// A field of the party that the header record's code field names.
QString DeTercero(const ContextoCampos& c, const QString& campoCodigo, const QString& tabla, const QString& campo) {
    return NombreDe(tabla, c.registro.Campo(campoCodigo), campo);
}

QString CincoCifras(const QString& texto) { return FormatearValor(db::Valor(ALargo(texto)), 99); }

void Regla(TablaCampos& t, const char* nombre, ReglaCampo r) { t.Anadir(QString::fromUtf8(nombre), std::move(r)); }

// A plain field of the party.
void CampoTercero(TablaCampos& t, const QString& nombre, const QString& campoCodigo, const QString& tabla,
                  const QString& campo) {
    t.Anadir(nombre, [=](const ContextoCampos& c, ValorItem& v) { v.texto = DeTercero(c, campoCodigo, tabla, campo); });
}

void ReglaTextoFijo(TablaCampos& t) {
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
    Omitir([&] {
        const db::Valor i = r.Campo(QStringLiteral("Importe"));
        const db::Valor m = r.Campo(QStringLiteral("Moneda"));
        propio = FormatearValor(i, static_cast<int>(m.Entero()));
        importe = i;
        moneda = m;
    });
    QString otra = propio;
    Omitir([&] { otra = ImporteOtraMoneda(importe, moneda); });
    return otra;
}

// The field of the record by the item's name; a memo is a long text.
void CampoDelRegistro(const RegistroImpreso& r, const QString& nombre, ValorItem& v) {
    const db::Valor valor = r.Campo(nombre);
    v.texto = FormatearValor(valor);
    v.multilinea = r.EsMemo(nombre);
}

TablaCampos CrearCabecera() {
    TablaCampos t;
    ReglaTextoFijo(t);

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
    nombre("Nombre Forma de Pago", "Forma de Pago", "Formas de Pago");

    Regla(t, "Numero", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = NumeroDocumentoImpreso(c.registro.Campo(QStringLiteral("Numero")));
    });
    Regla(t, "Tipo Portes", [](const ContextoCampos& c, ValorItem& v) {
        const db::Valor portes = c.registro.Campo(QStringLiteral("Tipo Portes"));
        v.texto = portes.Texto() == QLatin1String("P") ? QStringLiteral("PAGADOS") : QStringLiteral("DEBIDOS");
    });
    Regla(t, "Codigo Postal", [](const ContextoCampos& c, ValorItem& v) {
        v.texto = FormatearValor(c.registro.Campo(QStringLiteral("Codigo Postal")), 99);
    });
    Regla(t, "Numero Pagina", [](const ContextoCampos& c, ValorItem& v) {
        if (c.registro.Encontrado()) v.texto = QString::number(c.numeroPagina);
    });
    Regla(t, "Importe", [](const ContextoCampos& c, ValorItem& v) {
        const db::Valor moneda = c.registro.Campo(QStringLiteral("Moneda"));
        v.texto = FormatearValor(c.registro.Campo(QStringLiteral("Importe")), static_cast<int>(moneda.Entero()));
    });
    Regla(t, "Importe en Letra", [](const ContextoCampos& c, ValorItem& v) {
        const db::Valor importe = c.registro.Campo(QStringLiteral("Importe"));
        const db::Valor moneda = c.registro.Campo(QStringLiteral("Moneda"));
        if (importe.EsNuloOVacio()) throw ErrorSistema(errores::UsoNoValidoDeNull, QStringLiteral("Importe"));
        v.texto = QLatin1Char('#') + ImporteEnLetra(importe.Doble(), static_cast<int>(moneda.Entero()), false) +
                  QLatin1Char('#');
    });
    Regla(t, "Importe en Euros", [](const ContextoCampos& c, ValorItem& v) {
        if (c.motor == MotorImpresion::Html) {
            v.texto = ImporteOtraMonedaHTML(c.registro);
            return;
        }
        v.texto = ImporteOtraMoneda(c.registro.Campo(QStringLiteral("Importe")), c.registro.Campo(QStringLiteral("Moneda")));
    });
    Regla(t, "Importe Parte", [](const ContextoCampos& c, ValorItem& v) {
        const QString partes = QStringLiteral("Partes de Trabajo");
        if (c.registro.Encontrado() && c.formato.fichero == partes)
            v.texto = ImporteParteMonedaPrincipal(c.numero, partes);
    });

    t.OtroNombre([](const ContextoCampos& c, ValorItem& v) { CampoDelRegistro(c.registro, c.item.campo, v); });
    return t;
}

TablaCampos CrearDetalle() {
    TablaCampos t;
    ReglaTextoFijo(t);
    // Any other name is a field of the line, shown as it is.
    t.OtroNombre([](const ContextoCampos& c, ValorItem& v) {
        if (c.linea) v.texto = FormatearValor(c.linea->Campo(c.item.campo));
    });
    return t;
}

TablaCampos CrearPie() {
    TablaCampos t;
    ReglaTextoFijo(t);
    return t;
}

}  // namespace

// --- the format ----------------------------------------------------------------

bool EsClaseImpresion(const QString& fichero, MotorImpresion motor) {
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
    if (!EsClaseImpresion(f.fichero, motor)) return std::nullopt;
    f.tipo = tipos::TipoDe(f.fichero);
    f.tablaRegistro = f.tipo || f.fichero == kPartesAsistencia ? QStringLiteral("Cabecera ") + f.fichero : f.fichero;
    f.paginaPredeterminada = SiNoDe(r.Campo(QStringLiteral("Pagina Predeterminada"))).value_or(true);
    f.ancho = SimpleDe(r.Campo(QStringLiteral("Ancho")));
    f.alto = SimpleDe(r.Campo(QStringLiteral("Alto")));
    f.altoCabecera = SimpleDe(r.Campo(QStringLiteral("Alto Cabecera")));
    f.altoPie = SimpleDe(r.Campo(QStringLiteral("Alto Pie")));
    f.archivoImagen = FormatearValor(r.Campo(QStringLiteral("Archivo Imagen")));
    f.horizontalImagen = SimpleDe(r.Campo(QStringLiteral("Horizontal Imagen")));
    f.verticalImagen = SimpleDe(r.Campo(QStringLiteral("Vertical Imagen")));
    f.detalle = r.Campo(QStringLiteral("Detalle")).Booleano();
    return f;
}

std::optional<double> ItemFormato::Paso() const {
    if (!tamano) return std::nullopt;
    return *tamano * 28.0 / 567.0;
}

std::vector<ItemFormato> LeerItemsFormato(std::int32_t codigo, AreaFormato area) {
    std::vector<ItemFormato> items;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        QStringLiteral("SELECT * FROM %1 WHERE [Codigo] = ? AND [Ubicacion] = ? ORDER BY [Linea]").arg(db::Q(kCampos)),
        {db::Valor(codigo), db::Valor(TextoAreaFormato(area))});
    for (; !rs.Eof(); rs.MoveNext()) {
        ItemFormato i;
        i.campo = rs.Field(QStringLiteral("Campo")).Texto();
        i.texto = rs.Field(QStringLiteral("Texto")).Texto();
        i.horizontal = SimpleDe(rs.Field(QStringLiteral("Horizontal")));
        i.vertical = SimpleDe(rs.Field(QStringLiteral("Vertical")));
        i.finHorizontal = SimpleDe(rs.Field(QStringLiteral("FinHorizontal")));
        i.finVertical = SimpleDe(rs.Field(QStringLiteral("FinVertical")));
        i.fuente = TextoDe(rs.Field(QStringLiteral("Fuente")));
        const db::Valor tamano = rs.Field(QString::fromUtf8("Tamaño"));
        if (!tamano.EsNuloOVacio()) i.tamano = static_cast<int>(tamano.Entero());
        i.color = TextoDe(rs.Field(QStringLiteral("Color")));
        i.negrita = SiNoDe(rs.Field(QStringLiteral("Negrita")));
        i.cursiva = SiNoDe(rs.Field(QStringLiteral("Cursiva")));
        i.subrayado = SiNoDe(rs.Field(QStringLiteral("Subrayado")));
        i.alineacion = rs.Field(QStringLiteral("Alineacion")).Texto();
        items.push_back(std::move(i));
    }
    return items;
}

// --- records ---------------------------------------------------------------------

QString CampoClave(const QString& tabla) {
    const auto def = BaseDatosCompartida().TableDefPtr(tabla);
    if (def->indices.empty() || def->indices.front().campos.empty()) db::Lanzar(db::error::IndiceNoEncontrado, tabla);
    return def->indices.front().campos.front().nombre;
}

void RecorrerLineasDocumento(const FormatoDocumento& formato, std::int32_t numero,
                             const std::function<void(const RegistroImpreso&)>& cadaLinea) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const QString& tabla = formato.tipo->lineas;
    const auto def = bd.TableDefPtr(tabla);
    db::Recordset rs = bd.OpenSnapshot(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY [Linea]")
                                           .arg(db::Q(tabla), db::Q(CampoClave(formato.tablaRegistro))),
                                       {db::Valor(numero)});
    for (; !rs.Eof(); rs.MoveNext()) cadaLinea(RegistroImpreso::DeFila(rs, def));
}

RegistroImpreso RegistroImpreso::Leer(const QString& tabla, const db::Valor& clave) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const auto def = bd.TableDefPtr(tabla);
    db::Recordset rs = bd.OpenSnapshot(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db::Q(tabla), db::Q(CampoClave(tabla))), {clave});
    if (rs.Eof()) return RegistroImpreso();
    return DeFila(rs, def);
}

RegistroImpreso RegistroImpreso::PrimeraFila(const QString& tabla) {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::Recordset rs = bd.OpenTable(tabla);
    if (rs.Eof()) return RegistroImpreso();
    return DeFila(rs, bd.TableDefPtr(tabla));
}

RegistroImpreso RegistroImpreso::DeFila(const db::Recordset& rs, std::shared_ptr<const db::DefinicionTabla> def) {
    RegistroImpreso r;
    r.encontrado_ = true;
    r.def_ = std::move(def);
    for (int i = 0; i < rs.FieldCount(); ++i) {
        r.nombres_ << rs.FieldName(i);
        r.valores_.push_back(rs.Field(i));
    }
    return r;
}

int RegistroImpreso::Posicion(const QString& nombre) const {
    for (int i = 0; i < nombres_.size(); ++i)
        if (nombres_[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

db::Valor RegistroImpreso::Campo(const QString& nombre) const {
    if (!encontrado_) db::Lanzar(db::error::SinRegistroActual);
    const int i = Posicion(nombre);
    if (i < 0) db::Lanzar(db::error::ElementoNoEncontrado, nombre);
    return valores_[static_cast<std::size_t>(i)];
}

bool RegistroImpreso::TieneCampo(const QString& nombre) const { return encontrado_ && Posicion(nombre) >= 0; }

bool RegistroImpreso::EsMemo(const QString& nombre) const {
    if (!def_) return false;
    const db::DefinicionCampo* c = def_->Campo(nombre);
    return c && c->tipo == db::TipoCampo::Memo;
}

// --- the rules ---------------------------------------------------------------------

void TablaCampos::Anadir(const QString& nombre, ReglaCampo regla) {
    if (!reglas_.contains(nombre)) reglas_.insert(nombre, std::move(regla));
}

const ReglaCampo* TablaCampos::Regla(const QString& nombre) const {
    const auto i = reglas_.constFind(nombre);
    if (i != reglas_.constEnd()) return &i.value();
    return otro_ ? &otro_ : nullptr;
}

const TablaCampos& CamposCabecera() {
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

const TablaCampos& CamposDeArea(AreaFormato area) {
    switch (area) {
    case AreaFormato::Cabecera: return CamposCabecera();
    case AreaFormato::Detalle: return CamposDetalle();
    case AreaFormato::Pie: return CamposPie();
    }
    return CamposCabecera();
}

ValorItem ResolverCampo(const TablaCampos& tabla, const ContextoCampos& contexto) {
    ValorItem v;
    const ReglaCampo* regla = tabla.Regla(contexto.item.campo);
    if (!regla) return v;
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
    if (numero.EsNuloOVacio()) throw ErrorSistema(errores::UsoNoValidoDeNull, QStringLiteral("Numero"));
    const long long n = numero.Entero();
    const QString digitos = QString::number(n < 0 ? -n : n).rightJustified(7, QLatin1Char('0'));
    const QString siete = n < 0 ? QLatin1Char('-') + digitos : digitos;
    return siete.left(2) + QLatin1Char('/') + siete.right(5);
}

QString ImporteOtraMoneda(const db::Valor& importe, const db::Valor& moneda) {
    const int propia = static_cast<int>(moneda.Entero());
    const double v = ADoble(FormatearValor(importe, propia));
    const int otra = gMonedaPrincipal == 1 ? 2 : 1;
    // An amount kept in the other currency already is that amount.
    if (propia == otra) return FormatearValor(db::Valor(v), otra);
    if (gCambioMoneda == 0) throw ErrorSistema(errores::LlamadaNoValida, QStringLiteral("gCambioMoneda"));
    return FormatearValor(db::Valor(otra == 2 ? v / gCambioMoneda : v * gCambioMoneda), otra);
}

bool EsTextoCero(const QString& texto) { return EsNumerico(texto) && ADoble(texto) == 0; }

int CaracteresPorLinea() {
    const QString texto = LeerOpcion(QStringLiteral("ImprimirCaracteresLinea"));
    return texto.isEmpty() ? 70 : AEntero(texto);
}

QStringList CortarEnPiezas(const QString& texto, int n) {
    QStringList piezas;
    QString resto = texto;
    while (n >= 1 && resto.size() > n) {
        const int blanco = resto.lastIndexOf(QLatin1Char(' '), n - 1);
        const int corte = blanco >= 0 ? blanco + 1 : n;
        piezas << resto.left(corte);
        resto = resto.mid(corte);
    }
    piezas << resto;
    return piezas;
}

QString MascaraMuestra(const QString& texto) {
    return QString(texto.size(), EsNumerico(texto) ? QLatin1Char('9') : QLatin1Char('X'));
}
