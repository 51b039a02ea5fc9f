#pragma once

#include "foundation/NameValueList.h"
#include "session/SessionObjectFactory.h"
#include "session/TaskSession.h"

#include <QHash>

#include <memory>

namespace quillmar {

class TConvertTypeOptions;
class TDestOptions;
class TDestSetOptions;
class TItemMapOptions;
class TSourceOptions;
class TSourceSetChoiceOptions;
class TSourceSetOptions;

// Turns type names into session objects. A program fills the registries
// (session extensions, file settings, class names per role and type) in
// one subclass; everything else is created from them. The executor and the
// run outputer are the program's subclass's to create: they belong to the
// engine, a layer above the session objects.
class TConvertSessionObjectFactory : public TSessionObjectFactory {
public:
    ~TConvertSessionObjectFactory() override;

    bool IsValidSessionFile(const QString& path) const override;
    std::unique_ptr<TConvertSession> LoadSession(const QString& path) override;
    QStringList SourceFilesOf(const QString& path) override;

    // The class name registered for a type in a role; raises the lookup
    // errors when the role or the type has none.
    QString GetSourceTypeClass(const QString& sourceType, const QString& role) const;
    QString GetDestTypeClass(const QString& destType, const QString& role) const;
    // An empty setting when the convert type has none.
    TSessionFileSetting GetSessionFileSetting(const QString& convertType) const;
    // The convert type of a session extension (dot included, any case).
    QString GetConvertTypeByExt(const QString& extension) const;
    static bool IsFileType(const QString& typeName);
    // The plural used in run summaries: "tables", "collections", "files".
    static QString GetItemWord(const QString& typeName);
    virtual bool ShowNullIfColumn() const { return true; }
    // The wizard dialog class serving a page for an item type; raises
    // "Error ItemType/DlgType: " + item type + "/" + page otherwise.
    virtual QString WizardDialogClass(const QString& itemType, const QString& page) const;

    std::unique_ptr<TConvertSession> NewSession(const TConvertTypeOptions& convertTypeOptions);
    std::unique_ptr<TSourceOptions> NewSourceOptions(const QString& sourceType);
    std::unique_ptr<TSourceSetChoiceOptions> NewSourceSetChoiceOptions(const QString& sourceType);
    std::unique_ptr<TDestOptions> NewDestOptions(const QString& destType);
    // Chosen by the session's kind (1 To 1, N To 1); other kinds raise.
    std::unique_ptr<TSourceSetOptions> NewSourceSetOptions(const TConvertTypeOptions& options);
    std::unique_ptr<TDestSetOptions> NewDestSetOptions(const TConvertTypeOptions& options);
    std::unique_ptr<TItemMapOptions> NewItemMapOptions(const TConvertTypeOptions& options);

protected:
    TConvertSessionObjectFactory() = default;

    // Fills the registries; called once by the creator of the concrete
    // factory, when its own overrides are in place.
    void Initialize();

    virtual void RegisterSessionExtensions() = 0;
    virtual void RegisterSessionFileSettings() = 0;
    virtual void RegisterForms() {}
    virtual void RegisterClasses() = 0;

    void RegisterSessionExtension(const QString& extension, const QString& convertType);
    void RegisterSessionFileSetting(const QString& convertType, const TSessionFileSetting& setting);
    void RegisterSourceClass(const QString& role, const QString& sourceType, const QString& className);
    void RegisterDestClass(const QString& role, const QString& destType, const QString& className);

private:
    // From the file's kind marker, else from its extension.
    std::unique_ptr<TConvertTypeOptions> ConvertTypeOptionsOf(const QString& path) const;
    // Raises an error naming the file and the value when the session file
    // names a ConvertType that is not registered.
    void CheckConvertType(const QString& path) const;
    [[noreturn]] void RaiseInvalidKind(const char* operation, const TConvertTypeOptions& options) const;

    TNameValueList FSessionExtensions;
    QHash<QString, TSessionFileSetting> FSessionFileSettings;
    QHash<QString, TNameValueList> FSourceClassNames;  // role -> (source type -> class name)
    QHash<QString, TNameValueList> FDestClassNames;    // role -> (destination type -> class name)
};

}  // namespace quillmar
