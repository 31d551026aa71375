#pragma once
// A record set as the program uses it:
//  - table type: the whole table in the order of its current index, with Seek;
//  - dynaset: the rows of one table that meet a condition, updatable;
//  - snapshot: a read-only copy of the result of any SELECT.
// Fields are read by name or position; Null is a value of its own.

#include "platform/db/Definiciones.h"
#include "platform/db/Valor.h"

#include <QString>
#include <memory>
#include <vector>

namespace db {

class RecordsetImpl;
struct Conexion;

enum class TipoRecordset { Tabla, Dynaset, Instantanea };
enum class ModoEdicion { Ninguno, Edicion, Nuevo };

class Recordset {
public:
    class ReferenciaCampo {
    public:
        ReferenciaCampo(Recordset& rs, int i) : rs_(rs), i_(i) {}
        operator Valor() const { return rs_.Field(i_); }
        Valor Value() const { return rs_.Field(i_); }
        ReferenciaCampo& operator=(const Valor& v) { rs_.SetField(i_, v); return *this; }
        QString Texto() const { return Value().Texto(); }
        double Doble() const { return Value().Doble(); }
        std::int64_t Entero() const { return Value().Entero(); }
        bool Booleano() const { return Value().Booleano(); }
        bool EsNulo() const { return Value().EsNulo(); }
    private:
        Recordset& rs_;
        int i_;
    };

    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    bool IsOpen() const;
    void Close();
    TipoRecordset Type() const;

    // Fields.
    int FieldCount() const;
    QString FieldName(int i) const;
    int FieldIndex(const QString& nombre) const;  // 3265 when absent
    bool HasField(const QString& nombre) const;
    const DefinicionCampo& FieldDef(int i) const;
    Valor Field(int i) const;
    Valor Field(const QString& nombre) const { return Field(FieldIndex(nombre)); }
    void SetField(int i, const Valor& v);
    void SetField(const QString& nombre, const Valor& v) { SetField(FieldIndex(nombre), v); }
    ReferenciaCampo operator[](const QString& nombre) { return ReferenciaCampo(*this, FieldIndex(nombre)); }
    ReferenciaCampo operator[](int i) { return ReferenciaCampo(*this, i); }
    Valor operator()(const QString& nombre) const { return Field(nombre); }

    // Position.
    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    long long RecordCount() const;
    // Whether it holds no row, without counting them.
    bool Vacio() const;
    QString Bookmark() const;              // 3021 without a current record
    void SetBookmark(const QString& marca);
    QString LastModified() const;          // bookmark of the row last added or changed
    double PercentPosition() const;        // 0 to 100, for progress bars

    // Table type: the current index and Seek ("=", ">=", ">", "<=", "<").
    void SetIndex(const QString& indice);
    QString Index() const;
    void Seek(const QString& comparacion, const std::vector<Valor>& claves);
    void Seek(const QString& comparacion, const Valor& clave) { Seek(comparacion, std::vector<Valor>{clave}); }
    bool NoMatch() const;

    // Editing.
    void AddNew();
    void Edit();
    // Edit over the row as the caller showed it (every field, in order, as
    // this set gave them then): the update is refused (3197) when a field it
    // writes is stored neither as shown nor as written, whoever changed it
    // since, this program too. Edit alone judges by the set's last read, which
    // takes in this program's own changes.
    void Edit(const std::vector<Valor>& mostrada);
    void Update();
    void CancelUpdate();
    void Delete();
    ModoEdicion EditMode() const;

private:
    friend class BaseDatos;
    explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
    RecordsetImpl& I() const;
    std::unique_ptr<RecordsetImpl> impl_;
};

}  // namespace db
