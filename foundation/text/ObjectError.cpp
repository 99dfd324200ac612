/*
 * Builds the messages of the object errors. Each constructor composes its description from
 * Describe, which uses the object's own ToString or else the class name. It then passes the
 * description and a title to the protected CObjectError constructor, which keeps the object and
 * resolves the type through TypeOf. The end-of-enumeration reason goes through Localize, so it may
 * come from the localizer. Clone copy-constructs the error into a new object of the same class.
 */
#include "foundation/text/ObjectError.h"

#include "foundation/core/TypeName.h"
#include "foundation/text/Localize.h"

namespace vemo {

namespace {

// A given type wins even when the object is of another class; the object's dynamic type is used
// only when no type was given.
const std::type_info* TypeOf(IBase* object, const std::type_info* type)
{
    if (type == nullptr && object != nullptr)
        return &typeid(*object);
    return type;
}

String TypeNameText(const std::type_info& type)
{
    const std::string name = GetUndecoratedTypeName(type);
    // The length is passed explicitly, so the conversion reads exactly the name's bytes.
    return MakeLatin1String(name.c_str(), static_cast<int>(name.size()));
}

} // namespace

// Describe is evaluated in whichever branch is taken, and the title is always "Object error".
CObjectError::CObjectError(IBase* object, const std::type_info* type, const String& description)
    : CObjectError(object, type,
                   description->IsNull()
                       ? Describe(object, type, "unknown object")
                       : description.Replace(String("%OBJECTDESC%"), Describe(object, type, "unknown object")),
                   String("Object error"))
{
}

CObjectError::CObjectError(IBase* object, const std::type_info* type, const String& description,
                           const String& title)
    : CError(description, title), m_object(object), m_type(TypeOf(object, type))
{
}

String CObjectError::Describe(IBase* object, const std::type_info* type, const char* defaultText)
{
    if (object != nullptr) {
        try {
            return String("object: ") + object->ToString();
        } catch (...) {
            // An error is being made: a failing text gives way to the class name.
            type = TypeOf(object, type);
        }
    }
    // With neither object nor type, the default text is used; subclasses pass "", so a message
    // reads "Method not implemented (): Open." for method "Open".
    if (type != nullptr)
        return String("object class: ") + TypeNameText(*type);
    return MakeLatin1String(defaultText);
}

P<CException> CObjectError::Clone() const
{
    return NewObject<CObjectError>(*this);
}

CMethodNotImplementedError::CMethodNotImplementedError(const String& method, IBase* object,
                                                       const std::type_info* type)
    : CObjectError(object, type,
                   String("Method not implemented (") + Describe(object, type, "") + "): "
                       + (method->IsEmpty() ? String("unspecified method.") : method + "."),
                   String("Object error"))
    , m_method(method)
{
}

P<CException> CMethodNotImplementedError::Clone() const
{
    return NewObject<CMethodNotImplementedError>(*this);
}

CInvalidObjectStateError::CInvalidObjectStateError(const String& reason, IBase* object,
                                                   const std::type_info* type)
    : CObjectError(object, type,
                   String("The object is in an invalid state (") + Describe(object, type, "") + "): " + reason
                       + ".",
                   String("Object error"))
    , m_reason(reason)
{
}

P<CException> CInvalidObjectStateError::Clone() const
{
    return NewObject<CInvalidObjectStateError>(*this);
}

CEndOfEnumError::CEndOfEnumError(IBase* object, const std::type_info* type)
    : CInvalidObjectStateError(
          Localize(String("vemo.CEndOfEnumError.desc"), String("end of enumeration already reached")), object,
          type)
{
}

P<CException> CEndOfEnumError::Clone() const
{
    return NewObject<CEndOfEnumError>(*this);
}

CCastError::CCastError(IBase* object, const std::type_info& target)
    : CObjectError(object, nullptr,
                   String("Error casting a '") + TypeNameText(typeid(*object)) + "' object to '"
                       + TypeNameText(target) + "'.",
                   String("Cast error"))
{
}

P<CException> CCastError::Clone() const
{
    return NewObject<CCastError>(*this);
}

CInvalidArgError::CInvalidArgError(const String& argument, const String& method, IBase* object,
                                   const std::type_info* type)
    : CObjectError(object, type,
                   String("An invalid argument was passed to method '")
                       + (method->IsEmpty() ? String("unspecified method") : method) + "' of '"
                       + Describe(object, type, "") + "': "
                       + (argument->IsEmpty() ? String("unspecified argument") : argument),
                   String("Object error"))
    , m_method(method)
    , m_argument(argument)
{
}

P<CException> CInvalidArgError::Clone() const
{
    return NewObject<CInvalidArgError>(*this);
}

} // namespace vemo
