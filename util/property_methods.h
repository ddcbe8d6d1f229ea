// Event-handler properties. Qt has no method-typed properties, so an event type is a C++ type
// of its own derived from TMethod (the object and the name of its handler method), declared
// with Q_DECLARE_METATYPE, and its signature is registered once with RegisterMethodType. A
// property of such a type lists, reads and writes as the name of the root's handler.
#pragma once

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <vector>

namespace tarvok {

enum TMethodKind { mkProcedure, mkFunction, mkConstructor, mkDestructor, mkClassProcedure, mkClassFunction };

enum TParamFlag { pfVar = 1, pfConst = 2, pfArray = 4, pfAddress = 8, pfReference = 16, pfOut = 32 };

struct TParamInfo {
    QString Name;
    QString TypeName;
    int Flags = 0; // TParamFlag bits
};

struct TMethodTypeInfo {
    TMethodKind Kind = mkProcedure;
    std::vector<TParamInfo> Params;
    QString ResultType; // functions only
};

// A handler bound to an object: Code is the name of one of the object's invokable methods.
struct TMethod {
    QPointer<QObject> Data;
    QString Code;
    bool IsEmpty() const { return !Data || Code.isEmpty(); }
    bool operator==(const TMethod& Other) const { return Data == Other.Data && Code == Other.Code; }
};

void RegisterMethodType(QMetaType Type, TMethodTypeInfo Info);
// None when the type is no registered event type.
const TMethodTypeInfo* MethodTypeInfo(QMetaType Type);

// "var ", "const ", "array of ", then "Name: Type".
QString ParameterText(const TParamInfo& Param);
// "function (Sender: TObject; var Key: Word): Boolean of object;"
QString MethodDeclarationText(const TMethodTypeInfo& Info);

} // namespace tarvok
