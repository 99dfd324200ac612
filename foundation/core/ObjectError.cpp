/*
 * Builds the texts of the object errors. Each constructor composes its description from the
 * object's ToString or the class's undecorated name, and CObjectError records the object and its
 * class for GetObject and GetType.
 */
#include "foundation/core/ObjectError.h"

#include "foundation/core/TypeName.h"

namespace vemo {

namespace {

// An explicit type wins; otherwise the object's dynamic type, or null when both are null.
const std::type_info* TypeOf(IBase* object, const std::type_info* type)
{
    if (type == nullptr && object != nullptr)
        return &typeid(*object);
    return type;
}

String TypeNameText(const std::type_info& type)
{
    // The undecorated name is narrow text, taken into a string as Latin-1.
    const std::string name = GetUndecoratedTypeName(type);
    return MakeLatin1String(name.c_str(), static_cast<int>(name.size()));
}

} // namespace

CObjectError::CObjectError(IBase* object, const std::type_info* type, const String& description,
                           const String& title)
    : CError(description, title), m_object(object), m_type(TypeOf(object, type))
{
}

String CObjectError::Describe(IBase* object, const std::type_info* type, const char* defaultText)
{
    if (object != nullptr)
        return String("object: ") + object->ToString();
    if (type != nullptr)
        return String("object class: ") + TypeNameText(*type);
    return MakeLatin1String(defaultText);
}

P<CException> CObjectError::Clone() const
{
    return NewObject<CObjectError>(*this);
}

// With no object, no type and an empty method, Describe gives the empty default, so the text reads
// "Method not implemented (): unspecified method."
CMethodNotImplementedError::CMethodNotImplementedError(const String& method, IBase* object,
                                                       const std::type_info* type)
    : CObjectError(object, type,
                   String("Method not implemented (") + Describe(object, type, "") + "): "
                       + (method->IsEmpty() ? String("unspecified method.") : method + "."))
    , m_method(method)
{
}

P<CException> CMethodNotImplementedError::Clone() const
{
    return NewObject<CMethodNotImplementedError>(*this);
}

// typeid(*object) dereferences the object, hence it must not be null; the message names its
// dynamic class and the target.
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

} // namespace vemo
