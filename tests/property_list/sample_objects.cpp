// The sample classes live in the header; this file gives them their meta-object code and
// registers the signatures of the sample event types.
#include "sample_objects.h"

namespace {
const bool registered = [] {
    using namespace tarvok;
    RegisterMethodType(QMetaType::fromType<test::TNotifyEvent>(),
                       {mkProcedure, {{QStringLiteral("Sender"), QStringLiteral("TObject"), 0}}, QString()});
    RegisterMethodType(QMetaType::fromType<test::TKeyEvent>(),
                       {mkFunction,
                        {{QStringLiteral("Sender"), QStringLiteral("TObject"), 0},
                         {QStringLiteral("Key"), QStringLiteral("Word"), pfVar}},
                        QStringLiteral("Boolean")});
    return true;
}();
} // namespace
