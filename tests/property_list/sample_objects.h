// Objects with published properties of every kind the property list handles.
#pragma once

#include "platform/gdi/colors.h"
#include "util/property_list.h"

#include <QObject>

namespace tarvok::test {

// Event types: a handler with its signature registered in sample_objects.cpp.
struct TNotifyEvent : TMethod {};
// Both event structs add nothing to TMethod, but as distinct types they have distinct QMetaTypes,
// the key under which their signatures are registered. Aliases of TMethod would share one key.
struct TKeyEvent : TMethod {};

// A root whose class publishes handlers.
class TSampleForm : public QObject {
    Q_OBJECT
public slots:
    // Being slots, the handlers are listed in the meta-object, so they can be found by name at run
    // time.
    void Button1Click() {}
    bool Edit1KeyDown() { return true; }
signals:
    // A signal sits in the same method table as the slots; only its method type tells it from a
    // handler.
    void Changed();
};

class TThree : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(int Align MEMBER Align)

public:
    int Width = 0;
    QString Caption;
    int Align = 0;
};

// A sub-object that is part of its owner's state.
class TSampleFont : public TPersistent {
    Q_OBJECT
    Q_CLASSINFO("PropType:Color", "TColor")
    Q_CLASSINFO("PropType:Name", "TFontName")
    Q_CLASSINFO("PropType:Charset", "TFontCharset")
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Size MEMBER Size)
    Q_PROPERTY(uchar Charset MEMBER Charset)

public:
    using TPersistent::TPersistent;
    // The meta-object sees a plain int here; the class info entry "PropType:Color" supplies the
    // finer type name. Its key contains the property name, so renaming one means renaming both.
    int Color = clBlack;
    QString Name = QStringLiteral("Arial");
    int Size = 10;
    uchar Charset = 1;
};

class TSample : public QObject {
    Q_OBJECT
    Q_CLASSINFO("PropType:Color", "TColor")
    Q_CLASSINFO("PropType:Cursor", "TCursor")
    Q_CLASSINFO("PropType:ShortCut", "TShortCut")

public:
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight };
    Q_ENUM(TAlign)
    enum TStyleElement { a = 1, b = 2, c = 4 };
    // The elements are single bits, so a | c is stored as 5 and can be split into its names again.
    Q_DECLARE_FLAGS(TStyle, TStyleElement)
    Q_FLAG(TStyle)

private:
    // The private section does not hide these properties, since moc ignores access here. Count and
    // Font have neither WRITE nor MEMBER, so they are read-only through the meta-object, while
    // Buddy can be replaced.
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(short Small MEMBER Small)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(TAlign Align MEMBER Align)
    Q_PROPERTY(TStyle Style READ GetStyle WRITE SetStyle)
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(float Zoom MEMBER Zoom)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int Cursor MEMBER Cursor)
    Q_PROPERTY(int ShortCut MEMBER ShortCut)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(QChar Hotkey MEMBER Hotkey)
    Q_PROPERTY(qint64 Total MEMBER Total)
    Q_PROPERTY(QVariant Tag MEMBER Tag)
    Q_PROPERTY(int Count READ GetCount)
    Q_PROPERTY(tarvok::test::TSampleFont* Font READ GetFont)
    Q_PROPERTY(QObject* Buddy MEMBER Buddy)
    Q_PROPERTY(tarvok::test::TNotifyEvent OnClick MEMBER OnClick)
    Q_PROPERTY(tarvok::test::TKeyEvent OnKeyDown MEMBER OnKeyDown)

public:
    explicit TSample(QObject* parent = nullptr) : QObject(parent), FFont(new TSampleFont(this)) {}
    TStyle GetStyle() const { return FStyle; }
    void SetStyle(TStyle v) { FStyle = v; }
    int GetCount() const { return 7; }
    TSampleFont* GetFont() const { return FFont; }

    int Width = 0;
    short Small = 0;
    QString Caption;
    TAlign Align = alNone;
    double Ratio = 0;
    float Zoom = 1;
    int Color = clWhite;
    int Cursor = 0;
    int ShortCut = 0;
    bool Visible = false;
    QChar Hotkey;
    qint64 Total = 0;
    QVariant Tag;
    QObject* Buddy = nullptr;
    TNotifyEvent OnClick;
    TKeyEvent OnKeyDown;

private:
    TStyle FStyle;
    TSampleFont* FFont;
};

// Without these operators a | b on the plain enum yields an int, which does not convert to TStyle.
Q_DECLARE_OPERATORS_FOR_FLAGS(TSample::TStyle)

class TSampleChild : public TSample {
    Q_OBJECT
    Q_PROPERTY(int Extra MEMBER Extra)

public:
    using TSample::TSample;
    // Inherited properties come first in the meta-object, so Extra has the highest index.
    int Extra = 0;
};

// A persistent object that may point at another one, even back up the tree.
class TNode : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(tarvok::test::TNode* Next MEMBER Next)
    Q_PROPERTY(int Value MEMBER Value)

public:
    // A plain reference that nothing here deletes. Since it can close a cycle, code that follows
    // it needs its own stopping rule.
    TNode* Next = nullptr;
    int Value = 0;
};

} // namespace tarvok::test

// The macro specialises a Qt template, so it must stand outside the namespace and use fully
// qualified names.
Q_DECLARE_METATYPE(tarvok::test::TNotifyEvent)
Q_DECLARE_METATYPE(tarvok::test::TKeyEvent)
