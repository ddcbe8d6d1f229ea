/*
 * Copies, prints and deletes a JSON tree in loops. Clone and Write keep one frame per open
 * container with the index of its next child; the top frame is the container being worked on, and
 * a finished one is popped. Leaves are handed to their own virtual Clone and Write, while the
 * containers' versions of those methods call back into these walks. Free needs no frames, just a
 * list of nodes still to delete.
 */
#include "util/json_tree_walk.h"

#include "util/json_text.h"

#include <vector>

namespace tarvok {

namespace {

const TJsonArray* AsArray(const TJson* v) { return dynamic_cast<const TJsonArray*>(v); }
const TJsonObject* AsObject(const TJson* v) { return dynamic_cast<const TJsonObject*>(v); }

void AppendIndent(TStringBuilder& Out, QChar IndentChar, int Count)
{
    for (int i = 0; i < Count; ++i)
        Out.Append(IndentChar);
}

} // namespace

TJsonPtr TJsonTreeWalk::Clone(const TJson& Root)
{
    struct TFrame {
        const TJson* Source;
        // Borrowed: result owns the root copy and each container copy owns its children. Moving a
        // TJsonPtr into its parent leaves the node at the same address, so this pointer stays
        // good.
        TJson* Copy;
        size_t Next;
    };
    std::vector<TFrame> stack;
    // A container comes back empty, to be filled from the stack; anything else whole.
    auto shallow = [&stack](const TJson* v) -> TJsonPtr {
        if (!v)
            return TJsonPtr();
        if (const TJsonArray* a = AsArray(v)) {
            auto* copy = new TJsonArray;
            copy->FElements.reserve(a->FElements.size());
            stack.push_back({v, copy, 0});
            return TJsonPtr(copy);
        }
        if (const TJsonObject* o = AsObject(v)) {
            auto* copy = new TJsonObject;
            // Takes the capacity, not just the size, so the copy keeps the same spare room for
            // later appends.
            copy->FMembers.reserve(o->FMembers.capacity());
            stack.push_back({v, copy, 0});
            return TJsonPtr(copy);
        }
        return v->Clone();
    };
    TJsonPtr result = shallow(&Root);
    while (!stack.empty()) {
        // A copy of the frame, not a reference, because shallow may push onto the stack and move
        // its storage.
        const TFrame f = stack.back();
        if (const TJsonArray* a = AsArray(f.Source)) {
            if (f.Next == a->FElements.size()) {
                stack.pop_back();
                continue;
            }
            // Advance before calling shallow: for a container child it pushes a new frame, and
            // stack.back() is then no longer this one.
            ++stack.back().Next;
            TJsonPtr child = shallow(a->FElements[f.Next].get());
            // A container child is attached while still empty and filled in later rounds. An empty
            // slot stays an empty slot in the copy.
            static_cast<TJsonArray*>(f.Copy)->FElements.push_back(std::move(child));
        } else {
            const TJsonObject* o = AsObject(f.Source);
            if (f.Next == o->FMembers.size()) {
                stack.pop_back();
                continue;
            }
            ++stack.back().Next;
            const TJsonMember& m = o->FMembers[f.Next];
            TJsonPtr child = shallow(m.FValue.get());
            static_cast<TJsonObject*>(f.Copy)->FMembers.push_back({m.FName, std::move(child)});
        }
    }
    return result;
}

// For the compact text of [1,2], open writes the bracket, the round with Next 0 writes 1, the
// round with Next 1 writes the comma and 2, and the round with Next 2 writes the closing bracket.
// An empty container in indented form still gets a line break between its brackets.
void TJsonTreeWalk::Write(const TJson& Root, TStringBuilder& Out, QChar IndentChar, int Indent, int TabSize)
{
    const bool pretty = TabSize >= 0;
    struct TFrame {
        const TJson* Node;
        const TJsonArray* Array; // else an object
        size_t Next;
        int Indent;
    };
    std::vector<TFrame> stack;
    auto open = [&](const TJson* v, int indent) {
        if (const TJsonArray* a = AsArray(v)) {
            Out.Append(pretty ? QLatin1StringView("[\r\n") : QLatin1StringView("["));
            stack.push_back({v, a, 0, indent});
        } else if (AsObject(v)) {
            Out.Append(pretty ? QLatin1StringView("{\r\n") : QLatin1StringView("{"));
            stack.push_back({v, nullptr, 0, indent});
        } else if (pretty) {
            v->Write(Out, IndentChar, indent, TabSize);
        } else {
            v->Write(Out);
        }
    };
    open(&Root, Indent);
    while (!stack.empty()) {
        const TFrame f = stack.back();
        const TJsonObject* object = f.Array ? nullptr : AsObject(f.Node);
        const size_t count = f.Array ? f.Array->FElements.size() : object->FMembers.size();
        // What follows an element is written when its walk comes back here.
        if (f.Next > 0)
            Out.Append(pretty ? (f.Next < count ? QLatin1StringView(",\r\n") : QLatin1StringView("\r\n"))
                              : (f.Next < count ? QLatin1StringView(",") : QLatin1StringView("")));
        if (f.Next == count) {
            if (pretty)
                AppendIndent(Out, IndentChar, f.Indent);
            Out.Append(f.Array ? QLatin1Char(']') : QLatin1Char('}'));
            stack.pop_back();
            continue;
        }
        ++stack.back().Next;
        if (pretty)
            AppendIndent(Out, IndentChar, f.Indent + TabSize);
        const TJson* child;
        if (f.Array) {
            const TJsonPtr& e = f.Array->FElements[f.Next];
            child = e ? e.get() : TJsonNull::Instance();
        } else {
            const TJsonMember& m = object->FMembers[f.Next];
            AppendJsonString(Out, m.FName);
            Out.Append(pretty ? QLatin1StringView(": ") : QLatin1StringView(":"));
            child = m.FValue ? m.FValue.get() : TJsonNull::Instance();
        }
        // In compact form TabSize is negative and this sum has no meaning; it is carried along but
        // never reaches the output.
        open(child, f.Indent + TabSize);
    }
}

void TJsonTreeWalk::Free(TJson* Root) noexcept
{
    // Each container gives up its children before it is deleted, so no destructor
    // reaches further than one level.
    std::vector<TJson*> work{Root};
    while (!work.empty()) {
        TJson* v = work.back();
        work.pop_back();
        // Empty slots arrive here as null pointers.
        if (!v || v->IsLiteral())
            continue;
        if (auto* a = dynamic_cast<TJsonArray*>(v)) {
            // After release() only the work list holds the children, so deleting the container
            // can't reach them.
            for (TJsonPtr& e : a->FElements)
                work.push_back(e.release());
            a->FElements.clear();
        } else if (auto* o = dynamic_cast<TJsonObject*>(v)) {
            for (TJsonMember& m : o->FMembers)
                work.push_back(m.FValue.release());
            o->FMembers.clear();
        }
        delete v;
    }
}

} // namespace tarvok
