/*
 * Reads history and metadata from working copies and repositories: logs, blame, file contents,
 * info, properties and revision properties. Each public method opens a Call and canonicalizes its
 * targets into the call's pool. It then hands a receiver struct holding that Call to a libsvn
 * function, whose callback copies each reported item into string-based records. Callbacks run
 * their bodies through Call::Guarded, so an exception becomes an svn error that ends the library
 * call, and most end with Poll so a cancel can stop a long listing. When the library call returns,
 * the collected records are wrapped into list objects by MakeList or MakeAs.
 */
#include <apr_tables.h>
#include <svn_hash.h>
#include <svn_io.h>
#include <svn_props.h>
#include <svn_sorts.h>
#include <svn_string.h>
#include <svn_time.h>

#include <algorithm>
#include <map>
#include <vector>

#include "client_call.h"
#include "path_list.h"
#include "path_text.h"
#include "result_objects.h"
#include "revision_text.h"

namespace harbrook::component {

namespace {

// Any invalid revision number maps to -1, and a valid one is narrowed to 32 bits.
int32_t Revision32(svn_revnum_t revision) {
    return SVN_IS_VALID_REVNUM(revision) ? static_cast<int32_t>(revision) : -1;
}

// Null C strings from the library become empty strings, so record fields never hold null.
std::string Text(const char* text) {
    return text ? text : "";
}

// A null hash, an absent name and a null value all give an empty string. So "not set" and "set to
// empty" look the same here, which is why PropGet checks presence separately.
std::string PropertyText(apr_hash_t* properties, const char* name) {
    const auto* value =
        properties ? static_cast<const svn_string_t*>(svn_hash_gets(properties, name)) : nullptr;
    return value ? std::string(value->data, value->len) : std::string();
}

// Zero stands for "no date" and gives an empty string rather than a formatted epoch.
std::string HumanDate(apr_time_t when, apr_pool_t* pool) {
    return when == 0 ? std::string() : Text(svn_time_to_human_cstring(when, pool));
}

// Parses svn:date. An absent value leaves 0. A parse error is cleared rather than raised, so one
// bad date does not end a whole listing.
apr_time_t DateOf(apr_hash_t* properties, apr_pool_t* pool) {
    const std::string text = PropertyText(properties, SVN_PROP_REVISION_DATE);
    apr_time_t when = 0;
    if (!text.empty()) svn_error_clear(svn_time_from_cstring(&when, text.c_str(), pool));
    return when;
}

// svn_client_log5 takes either local paths, or one URL followed by paths relative to it. The first
// target is always canonicalized. If it is a URL, later targets such as "trunk/a.c" are copied as
// given; otherwise every target is canonicalized.
apr_array_header_t* TargetArray(const std::vector<std::string>& targets, apr_pool_t* pool) {
    auto* array = apr_array_make(pool, static_cast<int>(targets.size()), sizeof(const char*));
    for (const auto& target : targets) {
        // After a URL, further targets are paths below it and stay relative.
        const bool relativeToUrl = array->nelts > 0 && IsUrl(APR_ARRAY_IDX(array, 0, const char*));
        APR_ARRAY_PUSH(array, const char*) =
            relativeToUrl ? apr_pstrdup(pool, target.c_str()) : CanonicalTarget(target, pool);
    }
    return array;
}

// Copies a property hash into a map sorted by name. The length is used, so values with embedded
// zero bytes survive. A null hash gives an empty map.
std::map<std::string, std::string> PropertyMap(apr_hash_t* properties) {
    std::map<std::string, std::string> result;
    if (!properties) return result;
    for (apr_hash_index_t* hi = apr_hash_first(nullptr, properties); hi; hi = apr_hash_next(hi)) {
        const auto* name = static_cast<const char*>(apr_hash_this_key(hi));
        const auto* value = static_cast<const svn_string_t*>(apr_hash_this_val(hi));
        result.emplace(name, value ? std::string(value->data, value->len) : std::string());
    }
    return result;
}

// Baton for ReceiveLog. entries collects one record per revision, in the order the library reports
// them.
struct LogReceiver {
    SvnClient::Call* call;
    std::vector<LogEntryData> entries;
};

svn_error_t* ReceiveLog(void* baton, svn_log_entry_t* entry, apr_pool_t* pool) {
    auto* receiver = static_cast<LogReceiver*>(baton);
    return receiver->call->Guarded([&]() -> svn_error_t* {
        if (!SVN_IS_VALID_REVNUM(entry->revision)) return nullptr;  // end of merged children
        LogEntryData data;
        data.revision = Revision32(entry->revision);
        data.author = PropertyText(entry->revprops, SVN_PROP_REVISION_AUTHOR);
        data.message = PropertyText(entry->revprops, SVN_PROP_REVISION_LOG);
        // The raw time is kept beside the human-readable date. A missing date leaves 0 and an
        // empty string.
        data.time = DateOf(entry->revprops, pool);
        data.date = HumanDate(data.time, pool);
        // Present only when the caller asked for changed paths.
        if (entry->changed_paths2) {
            for (apr_hash_index_t* hi = apr_hash_first(pool, entry->changed_paths2); hi;
                 hi = apr_hash_next(hi)) {
                const auto* changed =
                    static_cast<const svn_log_changed_path2_t*>(apr_hash_this_val(hi));
                ChangedPathData path;
                path.path = static_cast<const char*>(apr_hash_this_key(hi));
                // Subversion reports the action as one letter, such as A, M, D or R.
                path.action = std::string(1, changed->action);
                path.copyFromPath = Text(changed->copyfrom_path);
                // Without a copy source the library's copyfrom revision carries nothing, so it is
                // set to -1 rather than converted.
                path.copyFromRevision =
                    path.copyFromPath.empty() ? -1 : Revision32(changed->copyfrom_rev);
                path.kind = changed->node_kind;
                data.changedPaths.push_back(std::move(path));
            }
            // Hash order is arbitrary; sorting by path gives each entry a stable order.
            std::sort(data.changedPaths.begin(), data.changedPaths.end(),
                      [](const auto& a, const auto& b) { return a.path < b.path; });
        }
        receiver->entries.push_back(std::move(data));
        // Polling after each entry lets a cancel stop a long log between revisions.
        return receiver->call->Poll();
    });
}

// Baton for ReceiveBlame; lines collects one record per line, in the order reported.
struct BlameReceiver {
    SvnClient::Call* call;
    std::vector<BlameLineData> lines;
};

// Called once per line. Merge details and the local-change flag are ignored. A "\n" is appended to
// each line's text, and a null line becomes just "\n".
svn_error_t* ReceiveBlame(void* baton, apr_int64_t lineNumber, svn_revnum_t revision,
                          apr_hash_t* revisionProperties, svn_revnum_t /*mergedRevision*/,
                          apr_hash_t* /*mergedProperties*/, const char* /*mergedPath*/,
                          const svn_string_t* line, svn_boolean_t /*localChange*/,
                          apr_pool_t* pool) {
    auto* receiver = static_cast<BlameReceiver*>(baton);
    return receiver->call->Guarded([&]() -> svn_error_t* {
        BlameLineData data;
        data.lineNumber = lineNumber;
        data.revision = Revision32(revision);
        data.author = PropertyText(revisionProperties, SVN_PROP_REVISION_AUTHOR);
        data.date = HumanDate(DateOf(revisionProperties, pool), pool);
        data.text = line ? std::string(line->data, line->len) : std::string();
        data.text += '\n';
        receiver->lines.push_back(std::move(data));
        return receiver->call->Poll();
    });
}

// Baton for ReceiveInfo; records collects items from every target of one Info call.
struct InfoReceiver {
    SvnClient::Call* call;
    std::vector<client::InfoRecord> records;
};

// Fills one record per reported item. Lock fields stay at their defaults when the item has no
// lock. Working-copy fields are filled only when wc_info is present, which a URL target lacks;
// hasWorkingCopyInfo records which case applied.
svn_error_t* ReceiveInfo(void* baton, const char* pathOrUrl, const svn_client_info2_t* info,
                         apr_pool_t* pool) {
    auto* receiver = static_cast<InfoReceiver*>(baton);
    return receiver->call->Guarded([&]() -> svn_error_t* {
        client::InfoRecord record;
        record.path = Text(pathOrUrl);
        record.url = Text(info->URL);
        record.repositoryRoot = Text(info->repos_root_URL);
        record.repositoryUuid = Text(info->repos_UUID);
        record.lastChangedAuthor = Text(info->last_changed_author);
        if (const svn_lock_t* lock = info->lock) {
            record.lockToken = Text(lock->token);
            record.lockOwner = Text(lock->owner);
            record.lockComment = Text(lock->comment);
            record.lockCreationDate = lock->creation_date;
            record.lockExpirationDate = lock->expiration_date;
        }
        record.revision = Revision32(info->rev);
        record.lastChangedRevision = Revision32(info->last_changed_rev);
        record.lastChangedDate = info->last_changed_date;
        record.nodeKind = info->kind;
        // An unknown size (SVN_INVALID_FILESIZE) becomes -1.
        record.size = info->size == SVN_INVALID_FILESIZE ? -1 : info->size;
        if (const svn_wc_info_t* wc = info->wc_info) {
            record.hasWorkingCopyInfo = true;
            // The checksum is turned into its display text in the callback's pool and copied out
            // at once.
            record.checksum =
                wc->checksum ? Text(svn_checksum_to_cstring_display(wc->checksum, pool)) : "";
            record.copyFromUrl = Text(wc->copyfrom_url);
            record.copyFromRevision = Revision32(wc->copyfrom_rev);
            record.changelist = Text(wc->changelist);
            record.schedule = wc->schedule;
            record.depth = wc->depth;
            record.recordedSize =
                wc->recorded_size == SVN_INVALID_FILESIZE ? -1 : wc->recorded_size;
            record.recordedTime = wc->recorded_time;
            record.workingCopyRoot = Text(wc->wcroot_abspath);
            record.movedFrom = Text(wc->moved_from_abspath);
            record.movedTo = Text(wc->moved_to_abspath);
            // The item counts as conflicted when its conflict list holds at least one description;
            // a null or empty list does not.
            record.conflicted = wc->conflicts != nullptr && wc->conflicts->nelts > 0;
        }
        receiver->records.push_back(std::move(record));
        return receiver->call->Poll();
    });
}

// target keeps the canonical path asked about, so PropList can put that item first.
struct PropertyReceiver {
    SvnClient::Call* call;
    std::string target;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> lists;
};

// Inherited properties are never asked for (PropList passes FALSE), so that argument is ignored.
svn_error_t* ReceiveProperties(void* baton, const char* path, apr_hash_t* properties,
                               apr_array_header_t* /*inherited*/, apr_pool_t* /*pool*/) {
    auto* receiver = static_cast<PropertyReceiver*>(baton);
    return receiver->call->Guarded([&]() -> svn_error_t* {
        receiver->lists.emplace_back(Text(path), PropertyMap(properties));
        return receiver->call->Poll();
    });
}

}  // namespace

// Lists revisions of the targets. An empty start means HEAD; an end left unspecified becomes
// revision 0, so empty bounds run from HEAD back to the first revision. A limit of 0 or below
// becomes 0, which the library takes as no limit.
ComPtr<client::ISvnLogEntries> SvnClient::Log(client::ISvnPathList* paths, const std::string& start,
                                              const std::string& end, int32_t limit,
                                              bool changedPaths, bool strictNodeHistory) {
    return Guard([&] {
        const auto targets = ReadPathList(paths);
        Call call(*this);
        // Checked after the Call is opened, so the re-entry refusal comes first.
        if (targets.empty()) {
            throw platform::ComError(platform::E_INVALIDARG, "The log needs at least one path");
        }
        auto* range = static_cast<svn_opt_revision_range_t*>(
            apr_pcalloc(call.Pool(), sizeof(svn_opt_revision_range_t)));
        range->start = ParseRevision(start, svn_opt_revision_head);
        range->end = ParseRevision(end);
        if (range->end.kind == svn_opt_revision_unspecified) {
            range->end.kind = svn_opt_revision_number;
            range->end.value.number = 0;
        }
        auto* ranges = apr_array_make(call.Pool(), 1, sizeof(svn_opt_revision_range_t*));
        APR_ARRAY_PUSH(ranges, svn_opt_revision_range_t*) = range;
        // Only author, date and message are fetched, the three revision properties ReceiveLog
        // reads.
        auto* revisionProperties = apr_array_make(call.Pool(), 3, sizeof(const char*));
        APR_ARRAY_PUSH(revisionProperties, const char*) = SVN_PROP_REVISION_AUTHOR;
        APR_ARRAY_PUSH(revisionProperties, const char*) = SVN_PROP_REVISION_DATE;
        APR_ARRAY_PUSH(revisionProperties, const char*) = SVN_PROP_REVISION_LOG;
        // An unspecified peg leaves the library to pick its default for each kind of target: HEAD
        // for a URL, the working revision for a path.
        const svn_opt_revision_t peg = ParseRevision("");
        LogReceiver receiver{&call, {}};
        // Merged revisions are not asked for (the FALSE after strictNodeHistory).
        call.Check(svn_client_log5(TargetArray(targets, call.Pool()), &peg, ranges,
                                   std::max(limit, 0), changedPaths, strictNodeHistory, FALSE,
                                   revisionProperties, ReceiveLog, &receiver, call.Context(),
                                   call.Pool()));
        return MakeList<client::ISvnLogEntries, LogEntry>(std::move(receiver.entries));
    });
}

// Blames from start (revision 0 when empty) to end. The end defaults to HEAD for a URL and to BASE
// for a working-copy path, so local edits are not attributed.
ComPtr<client::ISvnBlameLines> SvnClient::Blame(const std::string& path, const std::string& start,
                                                const std::string& end) {
    return Guard([&] {
        Call call(*this);
        const char* target = CanonicalTarget(path, call.Pool());
        svn_opt_revision_t from = ParseRevision(start);
        if (from.kind == svn_opt_revision_unspecified) {
            from.kind = svn_opt_revision_number;
            from.value.number = 0;
        }
        const svn_opt_revision_t to =
            ParseRevision(end, IsUrl(target) ? svn_opt_revision_head : svn_opt_revision_base);
        const svn_opt_revision_t peg = ParseRevision("");
        BlameReceiver receiver{&call, {}};
        // ignore_mime_type is FALSE, so a file marked binary makes the call fail instead of being
        // blamed.
        call.Check(svn_client_blame6(nullptr, nullptr, target, &peg, &from, &to,
                                     svn_diff_file_options_create(call.Pool()), FALSE, FALSE,
                                     ReceiveBlame, &receiver, call.Context(), call.Pool()));
        return MakeList<client::ISvnBlameLines, BlameLine>(std::move(receiver.lines));
    });
}

// Reads the whole file into one in-memory buffer and returns it. Keywords are expanded (TRUE), as
// they would read in a working file.
std::string SvnClient::Cat(const std::string& path, const std::string& pegRevision,
                           const std::string& revision) {
    return Guard([&] {
        Call call(*this);
        const char* target = CanonicalTarget(path, call.Pool());
        const svn_opt_revision_t peg = ParseRevisionFor(target, pegRevision);
        const svn_opt_revision_t which = ParseRevisionFor(target, revision);
        svn_stringbuf_t* content = svn_stringbuf_create_empty(call.Pool());
        svn_stream_t* out = svn_stream_from_stringbuf(content, call.Pool());
        call.Check(svn_client_cat3(nullptr, out, target, &peg, &which, TRUE, call.Context(),
                                   call.Pool(), call.Pool()));
        return std::string(content->data, content->len);
    });
}

// Runs info once per target into one receiver, so records come grouped by target in list order. A
// failing target throws, and the records gathered so far are dropped. An empty list gives an empty
// result.
ComPtr<client::ISvnInfoEntries> SvnClient::Info(client::ISvnPathList* paths,
                                                const std::string& pegRevision,
                                                const std::string& revision, bool recurse) {
    return Guard([&] {
        const auto targets = ReadPathList(paths);
        Call call(*this);
        InfoReceiver receiver{&call, {}};
        for (const auto& text : targets) {
            const char* target = CanonicalTarget(text, call.Pool());
            const svn_opt_revision_t peg = ParseRevisionFor(target, pegRevision);
            const svn_opt_revision_t which = ParseRevisionFor(target, revision);
            // Excluded and actual-only items are reported as well; externals are not followed.
            call.Check(svn_client_info4(
                target, &peg, &which, recurse ? svn_depth_infinity : svn_depth_empty, TRUE, TRUE,
                FALSE, nullptr, ReceiveInfo, &receiver, call.Context(), call.Pool()));
        }
        return MakeList<client::ISvnInfoEntries, InfoEntry>(std::move(receiver.records));
    });
}

// Returns the value set on the item itself. Failing that, and only when inherit is asked, it
// returns the value from the nearest ancestor that sets it. Otherwise the result is empty.
std::string SvnClient::PropGet(const std::string& path, const std::string& name,
                               const std::string& revision, const std::string& pegRevision,
                               bool inherit) {
    return Guard([&] {
        Call call(*this);
        const char* target = CanonicalTarget(path, call.Pool());
        const svn_opt_revision_t peg = ParseRevisionFor(target, pegRevision);
        const svn_opt_revision_t which = ParseRevisionFor(target, revision);
        apr_hash_t* properties = nullptr;
        apr_array_header_t* inherited = nullptr;
        call.Check(svn_client_propget5(&properties, inherit ? &inherited : nullptr, name.c_str(),
                                       target, &peg, &which, nullptr, svn_depth_empty, nullptr,
                                       call.Context(), call.Pool(), call.Pool()));
        // Keyed by the item as Subversion names it; only one item is asked.
        for (apr_hash_index_t* hi = apr_hash_first(call.Pool(), properties); hi;
             hi = apr_hash_next(hi)) {
            const auto* value = static_cast<const svn_string_t*>(apr_hash_this_val(hi));
            // A null value is passed over, not returned as empty.
            if (value) return std::string(value->data, value->len);
        }
        if (inherited) {
            // Ordered from the root down: the nearest folder is last.
            for (int i = inherited->nelts - 1; i >= 0; --i) {
                const auto* item = APR_ARRAY_IDX(inherited, i, svn_prop_inherited_item_t*);
                const std::string value = PropertyText(item->prop_hash, name.c_str());
                // Presence is tested with svn_hash_gets, because PropertyText cannot tell unset
                // from empty. An ancestor that sets the property to an empty value still ends the
                // search, with "".
                if (svn_hash_gets(item->prop_hash, name.c_str())) return value;
            }
        }
        return std::string();
    });
}

// Returns the target's properties first, then every other item reported in a recursive listing,
// sorted by path.
ComPtr<client::ISvnPropertyLists> SvnClient::PropList(const std::string& path,
                                                      const std::string& revision,
                                                      const std::string& pegRevision,
                                                      bool recurse) {
    return Guard([&] {
        Call call(*this);
        const char* target = CanonicalTarget(path, call.Pool());
        const svn_opt_revision_t peg = ParseRevisionFor(target, pegRevision);
        const svn_opt_revision_t which = ParseRevisionFor(target, revision);
        PropertyReceiver receiver{&call, target, {}};
        call.Check(svn_client_proplist4(
            target, &peg, &which, recurse ? svn_depth_infinity : svn_depth_empty, nullptr, FALSE,
            ReceiveProperties, &receiver, call.Context(), call.Pool()));
        // The item asked about comes first, with or without properties.
        std::vector<std::pair<std::string, std::map<std::string, std::string>>> lists;
        lists.emplace_back(receiver.target, std::map<std::string, std::string>());
        // The receiver holds items in the library's walk order; sorting by path makes the listing
        // stable.
        std::sort(receiver.lists.begin(), receiver.lists.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& list : receiver.lists) {
            // The target's own entry fills the placeholder, so the target appears once even when
            // the library reports it.
            if (list.first == receiver.target) {
                lists.front().second = std::move(list.second);
            } else {
                lists.push_back(std::move(list));
            }
        }
        std::vector<ComPtr<client::ISvnPropertyList>> items;
        for (auto& [itemPath, properties] : lists) {
            items.push_back(
                MakeAs<client::ISvnPropertyList, PropertyList>(itemPath, std::move(properties)));
        }
        return MakeAs<client::ISvnPropertyLists, ListObject<client::ISvnPropertyLists>>(
            std::move(items));
    });
}

// Reads one revision property from the repository at the given revision, HEAD by default. An unset
// property returns an empty string, the same as an empty value.
std::string SvnClient::RevPropGet(const std::string& url, const std::string& name,
                                  const std::string& revision) {
    return Guard([&] {
        Call call(*this);
        const char* repositoryUrl = UrlOf(call, url);
        const svn_opt_revision_t which = ParseRevision(revision, svn_opt_revision_head);
        svn_string_t* value = nullptr;
        svn_revnum_t setRevision = SVN_INVALID_REVNUM;
        call.Check(svn_client_revprop_get(name.c_str(), &value, repositoryUrl, &which, &setRevision,
                                          call.Context(), call.Pool()));
        return value ? std::string(value->data, value->len) : std::string();
    });
}

}  // namespace harbrook::component
