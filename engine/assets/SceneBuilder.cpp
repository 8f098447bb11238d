/*
 * Turns JSON descriptions of scenes and templates into trees of game objects, or into one error
 * naming the file, object and field at fault. A load first counts the objects it would expand to,
 * then builds all objects and components while queueing the components' fields, and reads those
 * fields last, when the paths in them can be resolved. Placing a template copies its data, lays
 * the placement's keys over it and builds the result like a plain object. Folder templates stay
 * cached until cleared, a file's own templates for one load. Spawning a copy runs through the same
 * builder.
 */
#include "engine/assets/SceneBuilder.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>

#include "engine/assets/OverrideKey.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The keys of a plain object. readObjectKeys refuses others but sets only five of these itself;
// buildObject sees to the name, components and children.
constexpr std::array<std::string_view, 8> kObjectKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "components", "children"};
// Keys of a placed template ("template") or of a template extending another ("extends"): what
// they set over the template's own values, and what they add to it.
constexpr std::array<std::string_view, 9> kPlacementKeys = {
    "name",  "tag",       "active",      "position",     "rotation",
    "scale", "overrides", "addChildren", "addComponents"};
// Limits child nesting and template placement together, since both pass on depth + 1. A root
// starts at 0, so depth 128 still builds and 129 is refused.
constexpr std::size_t kMaxDepth = 128;

// Templates being checked right now, so that templates naming each other do not loop.
std::set<std::string>& templatesInCheck() {
    // Holds the path of a folder template, or "file#name" for one of a file's own, so equal names
    // in different files do not collide. An entry stays only while that template's trial copy is
    // being built.
    static std::set<std::string> names;
    return names;
}

// A template file as read, before it is checked: its data, or why it has none.
struct TemplateFile {
    std::optional<Json> data;
    LoadError fault;
};

// Both maps are keyed by the bare template name. Counting alone already fills read, which also
// keeps files that gave no data; loaded is filled by TemplateLibrary::get.
struct LibraryState {
    std::map<std::string, TemplateRef, std::less<>> loaded;  // checked
    std::map<std::string, TemplateFile, std::less<>> read;
};

LibraryState& libraryState() {
    static LibraryState state;
    return state;
}

// "template" for an object that places a template, "extends" for a template's root that extends
// another; null for a plain object.
const char* placementKeyword(const Json& data) {
    // "template" wins when both keys are present, and placeTemplate then refuses "extends" as an
    // unknown key. The keyword returned is known to be in data, so callers may index const data
    // with it.
    if (data.contains("template")) {
        return "template";
    }
    return data.contains("extends") ? "extends" : nullptr;
}

// Keeps a name to a single file name in the templates folder: "Mage" passes, while "ui/Mage" and
// even "a..b" do not.
bool isPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::string templatePath(std::string_view name) {
    return Platform::contentPath() + "/templates/" + std::string(name) + ".json";
}

// A template file of the templates folder, read once. No data when the name is not a plain name
// or names no file.
const TemplateFile& templateFile(std::string_view name) {
    static const TemplateFile none;
    LibraryState& state = libraryState();
    auto it = state.read.find(name);
    if (it == state.read.end()) {
        // A name without a file is not remembered, so a file added later can still be found. A
        // file that exists but gives no data is remembered with its fault until the library is
        // cleared.
        if (!isPlainName(name) || !FileSystem::exists(templatePath(name))) {
            return none;
        }
        TemplateFile file;
        file.data = JsonText::readFile(templatePath(name), file.fault);
        // Map entries do not move when others are added, so references returned earlier stay valid
        // while more files are read.
        it = state.read.emplace(std::string(name), std::move(file)).first;
    }
    return it->second;
}

// Counts the objects that object descriptions expand to, placed templates included, without
// building any: templates that place each other many times over are refused before they cost
// time or memory. Every other fault is left to the builder, which reports it in place.
class ExpansionCount {
public:
    // siblings may be null, in which case names resolve in the templates folder alone. It is not
    // owned and must outlive the counter.
    explicit ExpansionCount(const Template::Library* siblings) : siblings_(siblings) {}

    // False once the objects counted so far are more than SceneBuilder::kMaxObjects.
    bool add(const Json& object) {
        // The total runs on over successive calls, so a scene is refused for the sum of its roots
        // even when each root is within the limit.
        total_ = sum(total_, objects(object, siblings_, 0));
        return total_ <= SceneBuilder::kMaxObjects;
    }

    // Why the count is too large, naming the chain of templates the excess comes through.
    std::string fault() const {
        std::string text =
            "expands to more than " + std::to_string(SceneBuilder::kMaxObjects) + " objects";
        // A chain of Town and House adds (through the templates "Town" > "House"). The chain is
        // empty when the excess comes from objects outside templates, or from several templates
        // that each fit.
        for (std::size_t i = 0; i < chain_.size(); ++i) {
            text += (i == 0 ? " (through the templates \"" : " > \"") + chain_[i] + "\"";
        }
        return chain_.empty() ? text : text + ")";
    }

private:
    using Key = std::pair<const Template::Library*, std::string>;

    static std::size_t sum(std::size_t a, std::size_t b) {
        // Stops one above the limit: were the limit 100, 70 + 60 would give 101. That is enough to
        // show the excess, and counts that double through many levels cannot grow further.
        return std::min(a + b, SceneBuilder::kMaxObjects + 1);
    }

    std::size_t objects(const Json& data, const Template::Library* siblings, std::size_t depth) {
        // Faulty data counts as nothing here, so that the builder can report it with its path. The
        // depth test also bounds this recursion.
        if (!data.is_object() || depth > kMaxDepth) {
            return 0;
        }
        if (const char* keyword = placementKeyword(data); keyword != nullptr) {
            const Json& name = data[keyword];
            // A template of three objects placed with two plain children in "addChildren" counts 3
            // + 2 = 5. The placement is no extra object, because it becomes the template's root.
            const std::size_t count =
                name.is_string() ? placed(name.get_ref<const std::string&>(), siblings, depth) : 0;
            return sum(count, added(data, siblings, depth));
        }
        const auto children = data.find("children");
        return children != data.end() ? sum(1, all(*children, siblings, depth)) : 1;
    }

    // The objects of a list of object descriptions.
    std::size_t all(const Json& list, const Template::Library* siblings, std::size_t depth) {
        std::size_t count = 0;
        if (list.is_array()) {
            for (const Json& child : list) {
                count = sum(count, objects(child, siblings, depth + 1));
                if (count > SceneBuilder::kMaxObjects) {
                    break;
                }
            }
        }
        return count;
    }

    // The children a placement adds to the template's objects.
    std::size_t added(const Json& placement, const Template::Library* siblings, std::size_t depth) {
        const auto it = placement.find("addChildren");
        // An object holds one list per path, and the lists are summed. Any other value goes to
        // all(), which counts an array's entries and takes the rest as 0.
        if (it == placement.end() || !it->is_object()) {
            return it != placement.end() ? all(*it, siblings, depth) : 0;
        }
        std::size_t count = 0;
        for (const Json& list : *it) {
            count = sum(count, all(list, siblings, depth));
        }
        return count;
    }

    // A placed template resolves as the builder resolves it: the file's own first, then the
    // folder's.
    std::size_t placed(const std::string& name, const Template::Library* siblings,
                       std::size_t depth) {
        const Json* body = nullptr;
        // The library in which names inside the body resolve: the file's own for one of its
        // templates, null for a folder file. It is part of the key because one name can mean a
        // different template in each.
        const Template::Library* inner = nullptr;
        if (siblings != nullptr) {
            if (const auto it = siblings->find(name); it != siblings->end()) {
                body = &it->second;
                inner = siblings;
            }
        }
        if (body == nullptr) {
            const TemplateFile& file = templateFile(name);
            body = file.data ? &*file.data : nullptr;
        }
        if (body == nullptr) {
            return 0;
        }
        Key key{inner, name};
        // Each template is walked once. If Leaf is one object, Branch an object with two Leafs and
        // Tree an object with two Branches, the counts are 1, 1 + 2 = 3 and 1 + 6 = 7, from three
        // walks instead of seven.
        if (const auto it = counted_.find(key); it != counted_.end()) {
            return it->second;
        }
        if (!inProgress_.insert(key).second) {
            return 0;  // a template placing itself: the builder's depth limit reports it
        }
        chain_.push_back(name);
        const std::size_t count = objects(*body, inner, depth + 1);
        inProgress_.erase(key);
        // A template around one that is too large is too large as well, so neither name is popped
        // and the chain keeps its order.
        if (count <= SceneBuilder::kMaxObjects) {
            chain_.pop_back();
        }
        counted_.emplace(std::move(key), count);
        return count;
    }

    const Template::Library* siblings_;
    std::map<Key, std::size_t> counted_;
    std::set<Key> inProgress_;
    std::vector<std::string> chain_;  // from the outermost template to the first one too large
    std::size_t total_ = 0;
};

// The file's own templates made (and checked) so far, shared by the builders of one load so
// that each is checked once however deeply templates place each other.
using MadeTemplates = std::map<std::string, TemplateRef, std::less<>>;

// Serves one load. The field readers call back into it through LoadContext while resolveFields
// runs. On success roots owns the finished objects; on failure error is set, and the callers
// return no roots.
class Builder final : public LoadContext {
public:
    Builder(std::string file, std::shared_ptr<const Template::Library> siblings,
            std::shared_ptr<MadeTemplates> made = std::make_shared<MadeTemplates>())
        : file_(std::move(file)), siblings_(std::move(siblings)), madeTemplates_(std::move(made)) {}

    // One copy of the template, checking the templates it places with this load's cache.
    static SceneBuilder::Result copyOf(const Template& source,
                                       std::shared_ptr<MadeTemplates> made) {
        // Uses the template's own file and siblings, not those of whoever asks for the copy, so
        // that names in its data resolve as they do in the file that holds it.
        Builder builder(source.file(), source.siblings(), std::move(made));
        if (!builder.buildRoot(source.object(), source.name())) {
            return {{}, builder.error};
        }
        // Renamed last, because objectAt compares root names: a reference to "Mage/Body" must be
        // resolved before the root becomes "Mage(Clone)".
        builder.roots.front()->setName(builder.roots.front()->name() + "(Clone)");
        return {std::move(builder.roots), std::nullopt};
    }

    std::vector<std::unique_ptr<GameObject>> roots;
    std::optional<LoadError> error;

    bool buildRoots(const Json& objects) {
        if (!objects.is_array()) {
            return fail("", "objects", "expects an array of objects");
        }
        ExpansionCount count(siblings_.get());
        for (const Json& object : objects) {
            if (!count.add(object)) {
                return fail("", "objects", count.fault());
            }
        }
        for (const Json& object : objects) {
            auto root = buildObject(object, "", 0);
            if (!root) {
                return false;
            }
            roots.push_back(std::move(root));
        }
        // The order matters. A field may name a later root, so all roots must be in place first;
        // required fields can be judged only once template values and overrides have been read.
        if (!resolveFields()) {
            return false;
        }
        for (const auto& root : roots) {
            if (!requiredFieldsSet(*root, root->name())) {
                return false;
            }
        }
        return true;
    }

    // Unlike buildRoots, this does not test required fields, since a template may leave one for
    // its placement to set. The root must be in roots before resolveFields, because objectAt
    // searches there.
    bool buildRoot(const Json& object, const std::string& fallbackName) {
        if (ExpansionCount count(siblings_.get()); !count.add(object)) {
            return fail(fallbackName, "", count.fault());
        }
        auto root = buildObject(object, "", 0, fallbackName, true);
        if (!root) {
            return false;
        }
        roots.push_back(std::move(root));
        return resolveFields();
    }

    // For a template Mage placed under the name Boss, the scope's rootName is still "Mage", so
    // "Mage/Body" in the template's own data finds the Body of Boss. A path that starts with that
    // name is not tried against the file's roots afterwards, even when it finds nothing.
    GameObject* objectAt(std::string_view path) override {
        // Inside a placed template, paths from the template's root name its own objects.
        if (scope_ != nullptr && firstName(path) == scope_->rootName) {
            return below(*scope_->root, path);
        }
        // "Hero/ArmL" splits into the root name "Hero" and the rest "ArmL", which is looked up
        // under that root. When several roots share the name, the first one decides.
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (const auto& root : roots) {
            if (root->name() == rootName) {
                if (slash == std::string_view::npos) {
                    return root.get();
                }
                Transform* below = root->transform().find(path.substr(slash + 1));
                return below != nullptr ? below->gameObject() : nullptr;
            }
        }
        return nullptr;
    }

    TemplateRef templateNamed(std::string_view name, std::string& message) override {
        // A file's own template hides a folder template of the same name. ExpansionCount::placed
        // follows the same order, so the two must change together.
        if (siblings_ != nullptr) {
            if (const auto it = siblings_->find(name); it != siblings_->end()) {
                return localTemplate(it->first, it->second, message);
            }
        }
        return TemplateLibrary::get(name, message);
    }

private:
    // A template placed in the file: its root, and the name its own references start with.
    struct Scope {
        GameObject* root;
        // Can differ from the root's current name, which the placement may have replaced.
        std::string rootName;
    };

    // A component's fields, waiting for resolveFields. data is only pointed to, so the document,
    // source template or expanded_ entry behind it must outlive the queue. scope stays null until
    // an enclosing placement claims the entry; if there is none, paths start at the file's roots.
    struct PendingFields {
        Component* component;
        const ComponentType* type;
        const Json* data;
        std::string object;
        const Scope* scope;
        std::string overrideKey;  // for an override: its key, which faults name as the field
    };

    static std::string_view firstName(std::string_view path) {
        return path.substr(0, path.find('/'));
    }

    // Takes the first name in path to be root itself and looks up only the rest, so the caller
    // must have matched that name already.
    static GameObject* below(GameObject& root, std::string_view path) {
        const auto slash = path.find('/');
        if (slash == std::string_view::npos) {
            return &root;
        }
        Transform* found = root.transform().find(path.substr(slash + 1));
        return found != nullptr ? found->gameObject() : nullptr;
    }

    // Keeps the first fault and ignores later ones. It returns false so that a bool function can
    // report and leave in one statement.
    bool fail(std::string object, std::string field, std::string message) {
        if (!error) {
            error = LoadError{file_, std::move(object), std::move(field), std::move(message)};
        }
        return false;
    }

    // A template's root (templateRoot) may extend another template; any object may place one.
    std::unique_ptr<GameObject> buildObject(const Json& data, const std::string& parentPath,
                                            std::size_t depth,
                                            const std::string& fallbackName = "GameObject",
                                            bool templateRoot = false) {
        if (!data.is_object()) {
            fail(parentPath, "", "expects an object description");
            return nullptr;
        }
        if (const char* keyword = placementKeyword(data); keyword != nullptr) {
            if (std::string_view(keyword) == "extends" && !templateRoot) {
                fail(parentPath.empty() ? "(root)" : parentPath, "extends",
                     "only a template's root may extend another template (place one with "
                     "\"template\")");
                return nullptr;
            }
            return placeTemplate(data, parentPath, depth, keyword, fallbackName);
        }
        const Json* name = data.contains("name") ? &data["name"] : nullptr;
        if (name != nullptr && !name->is_string()) {
            fail(parentPath, "name", "expects a text");
            return nullptr;
        }
        // The name is settled before anything else is read, because the path that faults carry,
        // here and in the children, is made from it.
        auto object =
            std::make_unique<GameObject>(name != nullptr ? name->get<std::string>() : fallbackName);
        const std::string path =
            parentPath.empty() ? object->name() : parentPath + "/" + object->name();
        if (depth > kMaxDepth) {
            fail(path, "", "is nested too deeply");
            return nullptr;
        }
        if (!readObjectKeys(data, *object, path)) {
            return nullptr;
        }
        if (const auto it = data.find("components"); it != data.end()) {
            if (!it->is_array()) {
                fail(path, "components", "expects an array");
                return nullptr;
            }
            for (const Json& component : *it) {
                if (!buildComponent(component, *object, path)) {
                    return nullptr;
                }
            }
        }
        if (const auto it = data.find("children"); it != data.end()) {
            if (!it->is_array()) {
                fail(path, "children", "expects an array");
                return nullptr;
            }
            for (const Json& child : *it) {
                auto built = buildObject(child, path, depth + 1);
                if (!built) {
                    return nullptr;
                }
                // The child arrives with its whole subtree built, and ownership passes to the
                // parent here.
                object->transform().addDetachedChild(std::move(built));
            }
        }
        return object;
    }

    // A template placed in the file (or the one a template extends): its objects as the
    // template describes them, under the name (and with the pose) the placement gives, with what
    // the placement adds. Its references keep naming its own objects. An extending template
    // without a name of its own keeps fallbackName, its own name.
    std::unique_ptr<GameObject> placeTemplate(const Json& data, const std::string& parentPath,
                                              std::size_t depth, const std::string& keyword,
                                              const std::string& fallbackName) {
        const std::string where = parentPath.empty() ? "(root)" : parentPath;
        if (!data[keyword].is_string()) {
            fail(where, keyword, "expects a template name");
            return nullptr;
        }
        // "components" and "children" are refused too: a placement adds to what the template has,
        // through addComponents and addChildren, and does not replace it.
        for (const auto& [key, value] : data.items()) {
            if (key != keyword && std::find(kPlacementKeys.begin(), kPlacementKeys.end(), key) ==
                                      kPlacementKeys.end()) {
                fail(where, key,
                     "is not a key of a placed template (expected " + keyword +
                         ", name, tag, active, position, rotation, scale, overrides, "
                         "addChildren, addComponents)");
                return nullptr;
            }
        }
        const auto overrides = data.find("overrides");
        if (overrides != data.end() && !overrides->is_object()) {
            fail(where, "overrides", "expects an object of \"path#Type.field\": value");
            return nullptr;
        }
        std::string message;
        const std::string templateName = data[keyword].get<std::string>();
        // Fetching a template also checks it with a trial copy, unless that check is already under
        // way or done, so its faults are reported as the template's own.
        TemplateRef source = templateNamed(templateName, message);
        if (!source) {
            fail(where, keyword, message);
            return nullptr;
        }
        if (depth > kMaxDepth) {
            fail(where, "template", "places templates inside each other too deeply");
            return nullptr;
        }
        // A copy, because the placement's keys are written over it and pending fields point into
        // it after source is gone. Nested placements append to expanded_ while merged is in use,
        // which a deque allows without moving its entries.
        Json& merged = expanded_.emplace_back(source->object());
        const std::string ownName = merged.contains("name") && merged["name"].is_string()
                                        ? merged["name"].get<std::string>()
                                        : source->name();
        // An extending template without a name is called after itself, not after the one it
        // extends. A name given by the placement replaces this one in the loop below, while
        // ownName is kept for the scope.
        merged["name"] = keyword == "extends" && !data.contains("name") ? fallbackName : ownName;
        // Each key replaces the template's value whole and the rest stays: a template with tag
        // "npc" and position [0, 0, 0], placed with position [5, 0, 0], keeps its tag and takes
        // the new position.
        for (const auto& [key, value] : data.items()) {
            if (key != keyword && key != "overrides" && key != "addChildren" &&
                key != "addComponents") {
                merged[key] = value;
            }
        }
        // Marks where this template's fields start in the queue: with 4 entries queued before and
        // 3 added by buildObject, the loop below visits indices 4 to 6.
        const std::size_t firstPending = pending_.size();
        // templateRoot is true because the source's root may itself extend another template, which
        // leads back here one level deeper. merged has a name by now, so the fallback is not used.
        auto object = buildObject(merged, parentPath, depth + 1, "GameObject", true);
        if (!object) {
            return nullptr;
        }
        // The fields read inside this template, but not inside templates placed within it.
        const Scope& scope = scopes_.emplace_back(Scope{object.get(), ownName});
        for (std::size_t i = firstPending; i < pending_.size(); ++i) {
            if (pending_[i].scope == nullptr) {
                pending_[i].scope = &scope;
            }
        }
        // What the placement adds, then its overrides (which may name what it added), are read
        // after the template's own fields, in the placing file's scope.
        const std::string placement =
            parentPath.empty() ? object->name() : parentPath + "/" + object->name();
        // Components go first, so a path in "addComponents" cannot name a child from
        // "addChildren". Fields queued from here on miss the scope loop above and keep a null
        // scope, which an enclosing placement fills in with its own.
        for (const char* key : {"addComponents", "addChildren"}) {
            if (const auto it = data.find(key); it != data.end()) {
                if (!addToPlacement(key, *it, *object, placement, templateName, depth)) {
                    return nullptr;
                }
            }
        }
        if (overrides != data.end()) {
            if (!applyOverrides(*overrides, *object, placement, templateName)) {
                return nullptr;
            }
        }
        return object;
    }

    // Components or children a placement adds (key "addComponents" or "addChildren"): a list for
    // the template's root, or lists by the path of the object inside the template they go to.
    // Children come after the object's own, so the template's child indices hold.
    bool addToPlacement(const std::string& key, const Json& additions, GameObject& placed,
                        const std::string& placement, const std::string& templateName,
                        std::size_t depth) {
        if (!additions.is_array() && !additions.is_object()) {
            return fail(placement, key, "expects an array, or an object of \"path\": array");
        }
        // Brings both forms to one shape, with an empty path for the template's root. The pointers
        // refer into additions, which does not change meanwhile.
        std::vector<std::pair<std::string, const Json*>> lists;
        if (additions.is_array()) {
            lists.emplace_back("", &additions);
        } else {
            for (const auto& [path, list] : additions.items()) {
                lists.emplace_back(path, &list);
            }
        }
        // Each path is looked up when its turn comes, so in "addChildren" a list for "Body/Hat"
        // can add to a Hat that the list for "Body" has just brought in.
        for (const auto& [path, list] : lists) {
            const std::string field = path.empty() ? key : key + "." + path;
            Transform* inside = path.empty() ? &placed.transform() : placed.transform().find(path);
            if (inside == nullptr) {
                return fail(placement, field,
                            "names no object \"" + path + "\" inside the template \"" +
                                templateName + "\"");
            }
            if (!list->is_array()) {
                return fail(placement, field, "expects an array");
            }
            const std::string at = path.empty() ? placement : placement + "/" + path;
            for (const Json& entry : *list) {
                if (key == "addComponents") {
                    if (!buildComponent(entry, *inside->gameObject(), at)) {
                        return false;
                    }
                    continue;
                }
                auto child = buildObject(entry, at, depth + 1);
                if (!child) {
                    return false;
                }
                inside->addDetachedChild(std::move(child));
            }
        }
        return true;
    }

    // A placement's overrides, each checked against the objects the template built. Every path is
    // found before any override applies, so that paths name the objects as the template built them
    // whichever of them an override renames.
    bool applyOverrides(const Json& overrides, GameObject& placed, const std::string& placement,
                        const std::string& templateName) {
        // JSON objects iterate in key order, where "Body.name" comes before "Body/Head.tag". With
        // the lookups done first, the second still reaches Head after Body is renamed; done one by
        // one, its path would no longer be found.
        std::vector<std::pair<OverrideKey, GameObject*>> targets;
        for (const auto& [key, value] : overrides.items()) {
            std::string message;
            std::optional<OverrideKey> target = OverrideKey::parse(key, message);
            if (!target) {
                return fail(placement, key, message);
            }
            Transform* inside =
                target->path.empty() ? &placed.transform() : placed.transform().find(target->path);
            if (inside == nullptr) {
                return fail(placement, key,
                            "names no object \"" + target->path + "\" inside the template \"" +
                                templateName + "\"");
            }
            targets.emplace_back(std::move(*target), inside->gameObject());
        }
        // Both loops walk the same unchanged object in the same order, so the n-th key belongs to
        // the n-th target.
        auto next = targets.begin();
        for (const auto& [key, value] : overrides.items()) {
            const auto& [target, object] = *next++;
            if (std::string message = applyOverride(target, *object, value, placement, key);
                !message.empty()) {
                return fail(placement, key, message);
            }
        }
        return true;
    }

    // Sets what one override names, or queues its field to be read with the others; returns why
    // it cannot, or an empty string.
    std::string applyOverride(const OverrideKey& target, GameObject& object, const Json& value,
                              const std::string& placement, const std::string& key) {
        // Object keys and the enabled flag take effect at once. A component field is queued behind
        // the template's own value for it, so the override is read later and wins.
        if (target.component.empty()) {
            return setObjectKey(object, target.field, value);
        }
        std::string_view typeName;
        std::size_t index = 0;
        if (!splitIndexedType(target.component, typeName, index)) {
            return "is not an override (expected \"path#Type.field\" or \"path#Type[N].field\")";
        }
        const ComponentType* type = ComponentRegistry::instance().find(typeName);
        if (type == nullptr) {
            return "names an unknown component type: \"" + std::string(typeName) + "\"";
        }
        Component* component = nthOfType(object, *type, index);
        if (component == nullptr) {
            const std::string which =
                target.path.empty() ? "the template's root" : "\"" + target.path + "\"";
            return which + " has no " + target.component + " component";
        }
        if (target.field == "enabled") {
            return setEnabled(*component, value);
        }
        // resolveFields tests this as well, but would report it as "Type.field"; tested here, the
        // fault names the override's key.
        if (type->field(target.field) == nullptr) {
            return "is not a field of " + type->name();
        }
        // Wrapped as an object with one field, {"color": [1, 0, 0]} for the key
        // "Label#Image.color", so that resolveFields reads it like a component's data. It goes
        // into expanded_ because the queue holds only a pointer.
        const Json& field = expanded_.emplace_back(Json::object({{target.field, value}}));
        pending_.push_back({component, type, &field, placement, nullptr, key});
        return {};
    }

    // The object's index-th component of the type (0 the first), or null.
    static Component* nthOfType(GameObject& object, const ComponentType& type, std::size_t index) {
        // Only the exact type counts, not types derived from it. index drops on a match alone,
        // because && stops before index-- otherwise: for index 1, the first match compares 1 with
        // 0 and leaves 0, and the second is returned.
        for (const auto& c : object.components()) {
            if (std::type_index(typeid(*c)) == type.type() && index-- == 0) {
                return c.get();
            }
        }
        return nullptr;
    }

    static std::string setEnabled(Component& component, const Json& value) {
        // The flag belongs to Behaviour, so a component of another kind refuses the key whatever
        // its value.
        auto* behaviour = dynamic_cast<Behaviour*>(&component);
        if (behaviour == nullptr) {
            return "this component has no enabled flag";
        }
        if (!value.is_boolean()) {
            return "expects true or false";
        }
        behaviour->setEnabled(value.get<bool>());
        return {};
    }

    bool readObjectKeys(const Json& data, GameObject& object, const std::string& path) {
        // All keys are tested before one is applied, so a misspelt key is reported instead of
        // leaving a default in place unnoticed.
        for (const auto& [key, value] : data.items()) {
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
                return fail(path, key,
                            "is not a key of an object (expected one of name, tag, active, "
                            "position, rotation, scale, components, children)");
            }
        }
        for (const char* key : {"tag", "active", "position", "rotation", "scale"}) {
            if (const auto it = data.find(key); it != data.end()) {
                if (std::string message = setObjectKey(object, key, *it); !message.empty()) {
                    return fail(path, key, message);
                }
            }
        }
        return true;
    }

    // Sets one of the object's own keys (name, tag, active, position, rotation, scale) from data;
    // returns why the value does not fit, or an empty string.
    std::string setObjectKey(GameObject& object, std::string_view key, const Json& value) {
        // The key must be one of the six, since one that matches no name ends in the last branch
        // and is set as the scale. The object is left unchanged when the value does not fit.
        if (key == "name") {
            if (!value.is_string()) {
                return "expects a text";
            }
            object.setName(value.get<std::string>());
        } else if (key == "tag") {
            if (!value.is_string()) {
                return "expects a text";
            }
            object.setTag(value.get<std::string>());
        } else if (key == "active") {
            if (!value.is_boolean()) {
                return "expects true or false";
            }
            object.setActive(value.get<bool>());
        } else if (key == "rotation") {
            Quaternion rotation = Quaternion::identity();
            std::string message = FieldCodec<Quaternion>::read(value, rotation, *this);
            if (message.empty()) {
                object.transform().setLocalRotation(rotation);
            }
            return message;
        } else {  // position or scale
            Vector3 v = Vector3::zero();
            std::string message = FieldCodec<Vector3>::read(value, v, *this);
            if (message.empty()) {
                key == "position" ? object.transform().setLocalPosition(v)
                                  : object.transform().setLocalScale(v);
            }
            return message;
        }
        return {};
    }

    bool buildComponent(const Json& data, GameObject& owner, const std::string& path) {
        if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
            return fail(path, "components", "each component needs a \"type\" text");
        }
        const std::string typeName = data["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::instance().find(typeName);
        if (type == nullptr) {
            return fail(path, typeName, "is not a known component type");
        }
        Component* component = owner.addComponent(type->create());
        // Applied at once and skipped by resolveFields, because it is a flag of Behaviour and not
        // looked up among the type's fields.
        if (const auto it = data.find("enabled"); it != data.end()) {
            if (std::string message = setEnabled(*component, *it); !message.empty()) {
                return fail(path, typeName + ".enabled", message);
            }
        }
        pending_.push_back({component, type, &data, path, nullptr, {}});
        return true;
    }

    // Every field a component of the scene requires holds a value: not null, not an empty text
    // or list.
    bool requiredFieldsSet(const GameObject& object, const std::string& path) {
        for (const auto& component : object.components()) {
            const ComponentType* type = ComponentRegistry::instance().typeOf(*component);
            // A component whose type is not registered has no fields to test.
            for (const FieldInfo& field : type != nullptr ? type->fields() : noFields()) {
                if (!field.required) {
                    continue;
                }
                // Tests the written form, so that one rule serves different field types: an unset
                // reference writes null, a text "" and a list []. The number 0 and false count as
                // set.
                Json value;
                field.write(*component, value);
                if (value.is_null() ||
                    (value.is_string() && value.get_ref<const std::string&>().empty()) ||
                    (value.is_array() && value.empty())) {
                    return fail(path, type->name() + "." + field.name,
                                "is required: set it here or on the placement of its template");
                }
            }
        }
        const Transform& transform = object.transform();
        for (std::size_t i = 0; i < transform.childCount(); ++i) {
            const GameObject& child = *transform.child(i)->gameObject();
            if (!requiredFieldsSet(child, path + "/" + child.name())) {
                return false;
            }
        }
        return true;
    }

    // Gives the loop in requiredFieldsSet a list that lasts, since the conditional there yields a
    // reference.
    static const std::vector<FieldInfo>& noFields() {
        static const std::vector<FieldInfo> none;
        return none;
    }

    // Fields are read once every object exists, so references may point forwards.
    bool resolveFields() {
        // Entries are read in queue order, which lets a later override replace the template's
        // value. Reading a field must not add to pending_ while it is walked; a template that a
        // field names is checked by a Builder of its own.
        for (const PendingFields& p : pending_) {
            // Tested here and not in buildComponent, because the sibling may be listed after the
            // component that needs it or be added by a placement.
            if (const RequiredSibling* missing =
                    p.type->missingSibling(*p.component->gameObject())) {
                return fail(p.object, p.type->name(),
                            "needs a " + missing->name + " on the same object");
            }
            // objectAt consults scope_, so it has to be set for this entry before the first of its
            // fields is read.
            scope_ = p.scope;
            for (const auto& [key, value] : p.data->items()) {
                if (key == "type" || key == "enabled") {
                    continue;
                }
                const FieldInfo* field = p.type->field(key);
                if (field == nullptr) {
                    return fail(p.object, p.type->name() + "." + key,
                                "is not a field of " + p.type->name());
                }
                if (std::string message = field->read(*p.component, value, *this);
                    !message.empty()) {
                    scope_ = nullptr;
                    return fail(p.object,
                                p.overrideKey.empty() ? p.type->name() + "." + key : p.overrideKey,
                                message);
                }
            }
        }
        pending_.clear();
        scope_ = nullptr;
        return true;
    }

    TemplateRef localTemplate(const std::string& name, const Json& object, std::string& message) {
        if (const auto it = madeTemplates_->find(name); it != madeTemplates_->end()) {
            return it->second;
        }
        auto made = std::make_shared<const Template>(name, file_, object, siblings_);
        const std::string key = file_ + "#" + name;
        // The trial copy is dropped and only its fault matters. When the key is already in the
        // set, this template was reached again from within its own check; it is handed out without
        // another trial copy, which would lead back here without end.
        if (templatesInCheck().insert(key).second) {
            SceneBuilder::Result check = copyOf(*made, madeTemplates_);
            templatesInCheck().erase(key);
            if (!check.ok()) {
                message = "template \"" + name + "\" is faulty: " + check.error->text();
                return nullptr;
            }
        }
        (*madeTemplates_)[name] = made;
        return made;
    }

    std::string file_;
    std::shared_ptr<const Template::Library> siblings_;
    std::vector<PendingFields> pending_;
    std::deque<Json> expanded_;  // placed templates' data, which pending fields point into
    // A deque, because pending fields keep pointers to entries while more are appended.
    std::deque<Scope> scopes_;
    const Scope* scope_ = nullptr;  // the placed template whose fields are being read
    std::shared_ptr<MadeTemplates> madeTemplates_;
};

std::shared_ptr<const Template::Library> readLibrary(const Json& document, LoadError& error) {
    auto library = std::make_shared<Template::Library>();
    const auto it = document.find("templates");
    // Without the key the library is empty, not null. Null means a fault, whose field and message
    // are put in error beside the file name the caller has set.
    if (it == document.end()) {
        return library;
    }
    if (!it->is_object()) {
        error.field = "templates";
        error.message = "expects an object of named templates";
        return nullptr;
    }
    // Templates are stored as they stand; localTemplate checks one when a placement or field first
    // names it.
    for (const auto& [name, object] : it->items()) {
        (*library)[name] = object;
    }
    return library;
}

}  // namespace

// A file that cannot be read returns the reader's fault. Otherwise path becomes the file name that
// later faults carry.
SceneBuilder::Result SceneBuilder::buildSceneFile(const std::string& path) {
    LoadError error;
    std::optional<Json> document = JsonText::readFile(path, error);
    if (!document) {
        return {{}, error};
    }
    return buildScene(*document, path);
}

SceneBuilder::Result SceneBuilder::buildScene(const Json& document, const std::string& file) {
    LoadError error{file, "", "", ""};
    if (!document.is_object()) {
        error.message = "expects an object with \"objects\"";
        return {{}, error};
    }
    // Refusing unknown keys makes a misspelt "objects" a fault instead of an empty scene.
    for (const auto& [key, value] : document.items()) {
        if (key != "objects" && key != "templates") {
            error.field = key;
            error.message = "is not a key of a scene (expected objects, templates)";
            return {{}, error};
        }
    }
    auto library = readLibrary(document, error);
    if (!library) {
        return {{}, error};
    }
    Builder builder(file, library);
    // A scene without "objects" is valid and has no roots. Both operands below are const lvalues,
    // so the document's list is passed by reference and queued fields can point into it.
    const Json empty = Json::array();
    builder.buildRoots(document.contains("objects") ? document["objects"] : empty);
    if (builder.error) {
        return {{}, builder.error};
    }
    return {std::move(builder.roots), std::nullopt};
}

SceneBuilder::Result SceneBuilder::buildCopy(const Template& source) {
    // Each copy starts with an empty cache, so templates of the source's own file that it places
    // are checked again for every copy. Folder templates come from the library's cache.
    return Builder::copyOf(source, std::make_shared<MadeTemplates>());
}

TemplateRef TemplateLibrary::get(std::string_view name, std::string& error) {
    LibraryState& state = libraryState();
    if (const auto it = state.loaded.find(name); it != state.loaded.end()) {
        return it->second;
    }
    // templateFile would give no data for a bad or missing name either, but no reason; the two
    // cases are told apart here.
    if (!isPlainName(name)) {
        error = "\"" + std::string(name) + "\" is not a template name";
        return nullptr;
    }
    const std::string path = templatePath(name);
    if (!FileSystem::exists(path)) {
        error = "names no template: \"" + std::string(name) + "\" (no file " + path + ")";
        return nullptr;
    }
    const TemplateFile& file = templateFile(name);
    if (!file.data) {
        error = file.fault.text();
        return nullptr;
    }
    // The null siblings make names inside a folder template resolve in the folder alone, never
    // among the templates of the file that places it.
    auto made = std::make_shared<const Template>(std::string(name), path, *file.data, nullptr);
    const std::string key = path;
    // Guards as localTemplate does, with the path as the key: two folder files that place each
    // other would otherwise start trial copies of one another without end.
    if (templatesInCheck().insert(key).second) {
        SceneBuilder::Result check = SceneBuilder::buildCopy(*made);
        templatesInCheck().erase(key);
        if (!check.ok()) {
            error = "template \"" + std::string(name) + "\" is faulty: " + check.error->text();
            return nullptr;
        }
    }
    state.loaded[std::string(name)] = made;
    return made;
}

void TemplateLibrary::clear() {
    // Both caches go together: were read kept, the next get() would build from the old data.
    // References from templateFile end here, while a TemplateRef held elsewhere keeps its template
    // alive.
    libraryState().loaded.clear();
    libraryState().read.clear();
}

namespace {

// The spawning functions return only a pointer, so a fault is logged here and becomes null.
std::unique_ptr<GameObject> buildCopyOrLog(const TemplateRef& source) {
    if (!source) {
        Log::error("Cannot spawn a copy of a missing template");
        return nullptr;
    }
    SceneBuilder::Result copy = SceneBuilder::buildCopy(*source);
    if (!copy.ok()) {
        Log::error(copy.error->text());
        return nullptr;
    }
    // A successful copy has exactly one root, the one buildRoot pushed.
    return std::move(copy.roots.front());
}

}  // namespace

GameObject* instantiate(const TemplateRef& source, Transform* parent) {
    std::unique_ptr<GameObject> copy = buildCopyOrLog(source);
    // The copy keeps the pose its template describes.
    return copy ? World::current().adopt(std::move(copy), parent) : nullptr;
}

GameObject* instantiate(const TemplateRef& source, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    std::unique_ptr<GameObject> copy = buildCopyOrLog(source);
    if (!copy) {
        return nullptr;
    }
    Transform& t = copy->transform();
    // position and rotation are in world space but the copy holds a local pose, so the parent's
    // share is taken out. If the parent and the wanted rotation are both a 90 degree turn about y,
    // the local rotation is no turn at all. The scale stays the template's, and the pose is set
    // before the world adopts the copy.
    t.setLocalPosition(parent != nullptr ? parent->inverseTransformPoint(position) : position);
    t.setLocalRotation(parent != nullptr ? Quaternion::inverse(parent->rotation()) * rotation
                                         : rotation);
    return World::current().adopt(std::move(copy), parent);
}

}  // namespace engine
