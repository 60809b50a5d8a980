/* The source-code-control interface (MSSCCI 1.3) as this library exports it.
 *
 * Integer types are fixed at 32 bits on every platform; window handles and the
 * provider context are pointer-sized opaque values. Strings are UTF-8 and
 * null-terminated. Records handed to callbacks keep the standard field order;
 * their size field holds sizeof the record on this platform. */
#ifndef HARBROOK_SCC_H
#define HARBROOK_SCC_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(HARBROOK_BUILDING_LIBRARY)
/* The visibility attribute applies only while the library itself is compiled with
   HARBROOK_BUILDING_LIBRARY, so these entry points stay exported even when the build hides other
   symbols by default; users of the header get an empty macro and plain extern "C" declarations. */
#define SCCEXTERNC __attribute__((visibility("default")))
#else
#define SCCEXTERNC
#endif

/* Zero is success, positive values are informational answers and negative values are errors, so
   the sign alone tells a failure from a remark such as SCC_I_OPERATIONCANCELED. */
typedef int32_t SCCRTN;
/* LONG is int32_t rather than long, so on a 64-bit platform where long has 8 bytes, an lpStatus
   array of nFiles LONGs still holds 4-byte elements. */
typedef int32_t LONG;
typedef int32_t BOOL;
/* DWORD is unsigned, so every capability mask up to 0x80000000u fits without becoming negative. */
typedef uint32_t DWORD;
typedef void* LPVOID;
typedef void* HWND;
/* LPSTR marks a buffer the provider writes into, sized by the length rules below; LPCSTR marks
   strings it only reads. */
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef LONG* LPLONG;
typedef BOOL* LPBOOL;
/* The options block that SccGetCommandOptions hands out is passed back unchanged as pvOptions to
   the matching command. */
typedef void* LPCMDOPTS;

/* Return codes */
enum {
    /* Informational codes count down to SCC_OK; errors run without gaps from -1 to -31. */
    SCC_I_SHARESUBPROJOK = 7,
    SCC_I_FILEDIFFERS = 6,
    SCC_I_RELOADFILE = 5,
    SCC_I_FILENOTAFFECTED = 4,
    SCC_I_PROJECTCREATED = 3,
    SCC_I_OPERATIONCANCELED = 2,
    /* SccGetCommandOptions answers this when the provider has advanced options for the command. */
    SCC_I_ADV_SUPPORT = 1,
    SCC_OK = 0,
    SCC_E_INITIALIZEFAILED = -1,
    SCC_E_UNKNOWNPROJECT = -2,
    SCC_E_COULDNOTCREATEPROJECT = -3,
    SCC_E_NOTCHECKEDOUT = -4,
    SCC_E_ALREADYCHECKEDOUT = -5,
    SCC_E_FILEISLOCKED = -6,
    SCC_E_FILEOUTEXCLUSIVE = -7,
    SCC_E_ACCESSFAILURE = -8,
    SCC_E_CHECKINCONFLICT = -9,
    SCC_E_FILEALREADYEXISTS = -10,
    SCC_E_FILENOTCONTROLLED = -11,
    SCC_E_FILEISCHECKEDOUT = -12,
    SCC_E_NOSPECIFIEDVERSION = -13,
    SCC_E_OPNOTSUPPORTED = -14,
    SCC_E_NONSPECIFICERROR = -15,
    SCC_E_OPNOTPERFORMED = -16,
    SCC_E_TYPENOTSUPPORTED = -17,
    SCC_E_VERIFYMERGE = -18,
    SCC_E_FIXMERGE = -19,
    SCC_E_SHELLFAILURE = -20,
    SCC_E_INVALIDUSER = -21,
    SCC_E_PROJECTALREADYOPEN = -22,
    SCC_E_PROJSYNTAXERR = -23,
    SCC_E_INVALIDFILEPATH = -24,
    SCC_E_PROJNOTOPEN = -25,
    SCC_E_NOTAUTHORIZED = -26,
    SCC_E_FILESYNTAXERR = -27,
    SCC_E_FILENOTEXIST = -28,
    SCC_E_CONNECTIONFAILURE = -29,
    SCC_E_UNKNOWNERROR = -30,
    SCC_E_BACKGROUNDGETINPROGRESS = -31
};

/* Capability bits answered by SccInitialize */
#define SCC_CAP_REMOVE 0x00000001u
/* Each capability is its own bit, OR'ed into *lpSccCaps by SccInitialize; for example, remove,
   rename and diff together give 0x1 | 0x2 | 0x4 = 0x7, and a single capability is tested with
   (caps & SCC_CAP_DIFF) != 0. */
#define SCC_CAP_RENAME 0x00000002u
#define SCC_CAP_DIFF 0x00000004u
#define SCC_CAP_HISTORY 0x00000008u
#define SCC_CAP_PROPERTIES 0x00000010u
#define SCC_CAP_RUNSCC 0x00000020u
#define SCC_CAP_GETCOMMANDOPTIONS 0x00000040u
#define SCC_CAP_QUERYINFO 0x00000080u
/* SccGetEvents has queued events to report only for a provider that sets this bit and has the
   event queue enabled through SCC_OPT_EVENTQUEUE. */
#define SCC_CAP_GETEVENTS 0x00000100u
#define SCC_CAP_GETPROJPATH 0x00000200u
#define SCC_CAP_ADDFROMSCC 0x00000400u
#define SCC_CAP_COMMENTCHECKOUT 0x00000800u
#define SCC_CAP_COMMENTCHECKIN 0x00001000u
#define SCC_CAP_COMMENTADD 0x00002000u
#define SCC_CAP_COMMENTREMOVE 0x00004000u
#define SCC_CAP_TEXTOUT 0x00008000u
#define SCC_CAP_CREATESUBPROJECT 0x00010000u
#define SCC_CAP_GETPARENTPROJECT 0x00020000u
/* SccBeginBatch and SccEndBatch bracket a run of calls; both take no context. */
#define SCC_CAP_BATCH 0x00040000u
#define SCC_CAP_DIRECTORYSTATUS 0x00080000u
#define SCC_CAP_DIRECTORYDIFF 0x00100000u
#define SCC_CAP_ADD_STORELATEST 0x00200000u
#define SCC_CAP_HISTORY_MULTFILE 0x00400000u
#define SCC_CAP_IGNORECASE 0x00800000u
#define SCC_CAP_IGNORESPACE 0x01000000u
#define SCC_CAP_POPULATELIST 0x02000000u
#define SCC_CAP_COMMENTPROJECT 0x04000000u
#define SCC_CAP_MULTICHECKOUT 0x08000000u
#define SCC_CAP_DIFFALWAYS 0x10000000u
#define SCC_CAP_GET_NOUI 0x20000000u
#define SCC_CAP_REENTRANT 0x40000000u
/* Bit 31: read through the LPLONG of SccInitialize, this bit makes the LONG negative, so convert
   to DWORD before masking instead of testing for a value above zero. */
#define SCC_CAP_SCCFILE 0x80000000u

/* Extended capabilities, one number per SccGetExtendedCapabilities call */
enum {
    /* These are consecutive numbers, not bits: each is asked in its own SccGetExtendedCapabilities
       call, which writes a BOOL to *pbSupported, so they can't be OR'ed together. */
    SCC_EXCAP_CHECKOUT_LOCALVER = 1,
    SCC_EXCAP_BACKGROUND_GET = 2,
    SCC_EXCAP_ENUM_CHANGED_FILES = 3,
    SCC_EXCAP_POPULATELIST_DIR = 4,
    SCC_EXCAP_QUERYCHANGES = 5,
    SCC_EXCAP_ADD_FILES_FROM_SCC = 6,
    SCC_EXCAP_GET_USER_OPTIONS = 7,
    SCC_EXCAP_THREADSAFE_QUERY_INFO = 8,
    SCC_EXCAP_REMOVE_DIR = 9,
    SCC_EXCAP_DELETE_CHECKEDOUT = 10,
    SCC_EXCAP_RENAME_CHECKEDOUT = 11
};

/* File status bits */
enum {
    /* A status is a bit set: a controlled file checked out by this user and modified reads 0x0001
       | 0x0002 | 0x0800 = 0x0803; INVALID is -1, with every bit set, so compare it with == before
       any bit test, or every flag appears set. */
    SCC_STATUS_INVALID = -1,
    SCC_STATUS_NOTCONTROLLED = 0x0000,
    SCC_STATUS_CONTROLLED = 0x0001,
    SCC_STATUS_CHECKEDOUT = 0x0002,
    SCC_STATUS_OUTOTHER = 0x0004,
    SCC_STATUS_OUTEXCLUSIVE = 0x0008,
    SCC_STATUS_OUTMULTIPLE = 0x0010,
    SCC_STATUS_OUTOFDATE = 0x0020,
    SCC_STATUS_DELETED = 0x0040,
    SCC_STATUS_LOCKED = 0x0080,
    SCC_STATUS_MERGED = 0x0100,
    SCC_STATUS_SHARED = 0x0200,
    SCC_STATUS_PINNED = 0x0400,
    SCC_STATUS_MODIFIED = 0x0800,
    SCC_STATUS_OUTBYUSER = 0x1000,
    SCC_STATUS_NOMERGE = 0x2000,
    SCC_STATUS_RESERVED_1 = 0x4000,
    SCC_STATUS_RESERVED_2 = 0x8000
};

/* Folder status */
enum {
    /* Folder states are single values compared with ==, not bits. */
    SCC_DIRSTATUS_INVALID = -1,
    SCC_DIRSTATUS_NOTCONTROLLED = 0,
    SCC_DIRSTATUS_CONTROLLED = 1,
    SCC_DIRSTATUS_EMPTYPROJ = 2
};

/* Change kinds reported by SccQueryChanges */
enum {
    /* Each QUERYCHANGESDATA record carries exactly one of these in dwChangeType. */
    SCC_CHANGE_UNKNOWN = 0,
    SCC_CHANGE_UNCHANGED = 1,
    SCC_CHANGE_DIFFERENT = 2,
    SCC_CHANGE_NONEXISTENT = 3,
    SCC_CHANGE_DATABASE_DELETED = 4,
    SCC_CHANGE_LOCAL_DELETED = 5,
    SCC_CHANGE_DATABASE_ADDED = 6,
    SCC_CHANGE_LOCAL_ADDED = 7,
    SCC_CHANGE_RENAMED_TO = 8,
    SCC_CHANGE_RENAMED_FROM = 9
};

/* Text-out message kinds and answers */
enum {
    /* These arrive as the kind argument of LPTEXTOUTPROC; the last three carry no text to show and
       drive the cancel mode that SCC_OPT_HASCANCELMODE announces. */
    SCC_MSG_INFO = 1,
    SCC_MSG_WARNING = 2,
    SCC_MSG_ERROR = 3,
    SCC_MSG_STATUS = 4,
    SCC_MSG_DOCANCEL = 5,
    SCC_MSG_STARTCANCEL = 6,
    SCC_MSG_STOPCANCEL = 7
};
/* The text-out callback answers 0 to go on and -1 to ask for a cancel. */
enum { SCC_MSG_RTN_CANCEL = -1, SCC_MSG_RTN_OK = 0 };

/* SccSetOption options and values */
enum {
    /* The option id goes in nOption, and its value in dwVal. */
    SCC_OPT_EVENTQUEUE = 1,
    SCC_OPT_USERDATA = 2,
    SCC_OPT_HASCANCELMODE = 3,
    SCC_OPT_NAMECHANGEPFN = 4,
    SCC_OPT_SCCCHECKOUTONLY = 5,
    SCC_OPT_SHARESUBPROJ = 6
};
/* Enabling the queue makes the provider collect status changes for SccGetEvents. */
enum { SCC_OPT_EQ_DISABLE = 0, SCC_OPT_EQ_ENABLE = 1 };
enum { SCC_OPT_HCM_NO = 0, SCC_OPT_HCM_YES = 1 };

/* SccGetUserOption options */
enum { SCC_USEROPT_CHECKOUT_LOCALVER = 1 };

/* Commands */
enum SCCCOMMAND {
    /* GET is 0, so a zero-initialized SCCCOMMAND names GET. */
    SCC_COMMAND_GET = 0,
    SCC_COMMAND_CHECKOUT = 1,
    SCC_COMMAND_CHECKIN = 2,
    SCC_COMMAND_UNCHECKOUT = 3,
    SCC_COMMAND_ADD = 4,
    SCC_COMMAND_REMOVE = 5,
    SCC_COMMAND_DIFF = 6,
    SCC_COMMAND_HISTORY = 7,
    SCC_COMMAND_RENAME = 8,
    SCC_COMMAND_PROPERTIES = 9,
    SCC_COMMAND_OPTIONS = 10
};

/* Flags */
#define SCC_KEEP_CHECKEDOUT 0x1000
/* File types go into the per-file options of SccAdd; AUTO (0) leaves detection to the provider,
   and because 0x01 and 0x04 don't overlap SCC_ADD_STORELATEST (0x02), TEXT | STORELATEST = 0x03
   carries both. */
#define SCC_FILETYPE_AUTO 0x00
#define SCC_FILETYPE_TEXT 0x01
#define SCC_FILETYPE_BINARY 0x04
#define SCC_ADD_STORELATEST 0x02
/* Flag values repeat across groups (this and SCC_ADD_STORELATEST are both 0x02), so a flag only
   means something in the call its prefix names. */
#define SCC_DIFF_IGNORECASE 0x02
#define SCC_DIFF_IGNORESPACE 0x04
#define SCC_DIFF_QD_CONTENTS 0x10
#define SCC_DIFF_QD_CHECKSUM 0x20
#define SCC_DIFF_QD_TIME 0x40
/* 0x70 is 0x10 | 0x20 | 0x40, all three quick-diff modes together; a quick diff answers SCC_OK or
   SCC_I_FILEDIFFERS instead of showing differences. */
#define SCC_DIFF_QUICK_DIFF 0x70
/* In SccPopulateList options, this marks lpFileNames as folders. */
#define SCC_PL_DIR 0x00000001
/* ONELEVEL is 0, just the absence of RECURSIVE; RECURSIVE | INCLUDEFILES = 0x03 lists every level
   with its files. */
#define SCC_PDL_ONELEVEL 0x00
#define SCC_PDL_RECURSIVE 0x01
#define SCC_PDL_INCLUDEFILES 0x02
/* Flags for SccOpenProject: CREATEIFNEW can lead to the answer SCC_I_PROJECTCREATED. */
#define SCC_OP_CREATEIFNEW 0x00000001
#define SCC_OP_SILENTOPEN 0x00000002
/* Options for SccGet, for names that are folders rather than files. */
#define SCC_GET_ALL 0x00000001
#define SCC_GET_RECURSIVE 0x00000002

/* String lengths without the terminating zero; buffers are one longer. The
 * auxiliary path is the exception: its buffer is SCC_AUXPATH_LEN bytes with the
 * zero, so at most SCC_AUXPATH_LEN - 1 characters are ever written. */
#define SCC_NAME_LEN 31
/* Buffer sizes by these rules: name, auxiliary label and user 32 bytes each, project path 301,
   auxiliary path 1024 (1023 characters). */
#define SCC_AUXLABEL_LEN 31
#define SCC_USER_LEN 31
#define SCC_PRJPATH_LEN 300
#define SCC_AUXPATH_LEN 1024

/* Callbacks */
typedef LONG (*LPTEXTOUTPROC)(LPCSTR text, DWORD kind);
/* SccPopulateList calls this once per file: addKeep tells whether the file stays in the caller's
   list, and status holds its SCC_STATUS bits. */
typedef BOOL (*POPLISTFUNC)(LPVOID callerData, BOOL addKeep, LONG status, LPCSTR file);
/* isFolder separates folders from the files that SCC_PDL_INCLUDEFILES adds. */
typedef BOOL (*POPDIRLISTFUNC)(LPVOID callerData, BOOL isFolder, LPCSTR path);
/* Registered through SCC_OPT_NAMECHANGEPFN, this receives a file's old and new names. */
typedef void (*OPTNAMECHANGEPFN)(LPVOID callerData, LPCSTR oldName, LPCSTR newName);

/* Record handed to the SccQueryChanges callback. */
typedef struct QUERYCHANGESDATA {
    /* sizeof here is 32 bytes with 8-byte pointers (4 + 4 padding + 8 + 4 + 4 padding + 8) and 16
       with 4-byte pointers. */
    DWORD dwSize;
    LPCSTR lpFileName;
    DWORD dwChangeType;
    LPCSTR lpLatestName;
} QUERYCHANGESDATA;
typedef BOOL (*QUERYCHANGESFUNC)(LPVOID callerData, QUERYCHANGESDATA* record);

/* Record handed to the SccQueryInfoEx callback; zero from the callback cancels. */
typedef struct QUERYINFOEXDATA {
    /* sizeof is 48 bytes with 8-byte pointers (12 + 4 padding + 8 + 8 + 16) and 36 with 4-byte
       pointers. */
    DWORD dwSize;
    DWORD dwReserved1;
    DWORD dwOne;
    LPCSTR lpFileName;
    LPCSTR lpExtraText;
    DWORD dwReserved2[4];
} QUERYINFOEXDATA;
typedef BOOL (*QUERYINFOEXFUNC)(LPVOID callerData, QUERYINFOEXDATA* record);

/* Lifecycle and capabilities */
SCCEXTERNC LONG SccGetVersion(void);
/* Must come first: the opaque context written to *ppContext is the pContext of every later call
   until SccUninitialize; lpSccName and lpAuxPathLabel need SCC_NAME_LEN + 1 and SCC_AUXLABEL_LEN +
   1 bytes, and the two comment lengths come back through the last two pointers. */
SCCEXTERNC SCCRTN SccInitialize(LPVOID* ppContext, HWND hWnd, LPCSTR lpCallerName, LPSTR lpSccName,
                                LPLONG lpSccCaps, LPSTR lpAuxPathLabel,
                                LPLONG pnCheckoutCommentLen, LPLONG pnCommentLen);
SCCEXTERNC SCCRTN SccUninitialize(LPVOID pContext);
SCCEXTERNC SCCRTN SccGetExtendedCapabilities(LPVOID pContext, LONG lSccExCap, LPBOOL pbSupported);
SCCEXTERNC SCCRTN SccSetOption(LPVOID pContext, LONG nOption, LONG dwVal);
SCCEXTERNC SCCRTN SccGetUserOption(LPVOID pContext, LONG nOption, LPLONG lpVal);
SCCEXTERNC SCCRTN SccIsMultiCheckoutEnabled(LPVOID pContext, LPBOOL pbMultiCheckout);
/* pbSccFiles receives one BOOL per name, so it must hold nFiles entries. */
SCCEXTERNC SCCRTN SccWillCreateSccFile(LPVOID pContext, LONG nFiles, LPCSTR* lpFileNames,
                                       LPBOOL pbSccFiles);
SCCEXTERNC SCCRTN SccBeginBatch(void);
SCCEXTERNC SCCRTN SccEndBatch(void);
SCCEXTERNC SCCRTN SccAddFromScc(LPVOID pContext, HWND hWnd, LPLONG pnFiles,
                                LPCSTR** lplpFileNames);
/* pbResults receives one BOOL per file path. */
SCCEXTERNC SCCRTN SccAddFilesFromSCC(LPVOID pContext, HWND hWnd, LPSTR lpUser,
                                     LPSTR lpAuxProjPath, LONG nFiles, LPCSTR* lpFilePaths,
                                     LPCSTR lpDestination, LPCSTR lpComment, LPBOOL pbResults);
SCCEXTERNC SCCRTN SccDirDiff(LPVOID pContext, HWND hWnd, LPCSTR lpDirName, LONG dwFlags,
                             LPCMDOPTS pvOptions);

/* Project binding */
SCCEXTERNC SCCRTN SccOpenProject(LPVOID pContext, HWND hWnd, LPSTR lpUser, LPSTR lpProjName,
                                 LPCSTR lpLocalProjPath, LPSTR lpAuxProjPath, LPCSTR lpComment,
                                 LPTEXTOUTPROC lpTextOutProc, LONG dwFlags);
/* A context holds one open project at a time, and opening a second one fails with
   SCC_E_PROJECTALREADYOPEN. */
SCCEXTERNC SCCRTN SccCloseProject(LPVOID pContext);
/* The four string buffers are read and written; pbNew reports whether a new project was chosen. */
SCCEXTERNC SCCRTN SccGetProjPath(LPVOID pContext, HWND hWnd, LPSTR lpUser, LPSTR lpProjName,
                                 LPSTR lpLocalPath, LPSTR lpAuxProjPath, BOOL bAllowChangePath,
                                 LPBOOL pbNew);
SCCEXTERNC SCCRTN SccCreateSubProject(LPVOID pContext, HWND hWnd, LPSTR lpUser,
                                      LPCSTR lpParentProjPath, LPCSTR lpSubProjName,
                                      LPSTR lpAuxProjPath, LPSTR lpSubProjPath);
SCCEXTERNC SCCRTN SccGetParentProjectPath(LPVOID pContext, HWND hWnd, LPSTR lpUser,
                                          LPCSTR lpProjPath, LPSTR lpAuxProjPath,
                                          LPSTR lpParentProjPath);

/* File commands */
SCCEXTERNC SCCRTN SccGet(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                         LONG fOptions, LPCMDOPTS pvOptions);
SCCEXTERNC SCCRTN SccCheckout(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                              LPCSTR lpComment, LONG fOptions, LPCMDOPTS pvOptions);
/* SCC_KEEP_CHECKEDOUT in fOptions keeps the files checked out after the check-in. */
SCCEXTERNC SCCRTN SccCheckin(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                             LPCSTR lpComment, LONG fOptions, LPCMDOPTS pvOptions);
SCCEXTERNC SCCRTN SccUncheckout(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                                LONG fOptions, LPCMDOPTS pvOptions);
/* Unlike the other commands, pfOptions points to one option set per file, nFiles entries long. */
SCCEXTERNC SCCRTN SccAdd(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                         LPCSTR lpComment, LONG* pfOptions, LPCMDOPTS pvOptions);
SCCEXTERNC SCCRTN SccRemove(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                            LPCSTR lpComment, LONG fOptions, LPCMDOPTS pvOptions);
SCCEXTERNC SCCRTN SccRename(LPVOID pContext, HWND hWnd, LPCSTR lpFileName, LPCSTR lpNewName);
SCCEXTERNC SCCRTN SccRemoveDir(LPVOID pContext, HWND hWnd, LONG nDirs, LPCSTR* lpDirNames,
                               LPCSTR lpComment, LONG fOptions, LPCMDOPTS pvOptions);
SCCEXTERNC SCCRTN SccBackgroundGet(LPVOID pContext, LONG nFiles, LPCSTR* lpFileNames,
                                   LONG dwFlags, LONG dwBackgroundOperationID);
/* One file per call, with quick-diff flags allowed in fOptions. */
SCCEXTERNC SCCRTN SccDiff(LPVOID pContext, HWND hWnd, LPCSTR lpFileName, LONG fOptions,
                          LPCMDOPTS pvOptions);
SCCEXTERNC SCCRTN SccHistory(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                             LONG fOptions, LPCMDOPTS pvOptions);
SCCEXTERNC SCCRTN SccProperties(LPVOID pContext, HWND hWnd, LPCSTR lpFileName);
SCCEXTERNC SCCRTN SccRunScc(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames);
/* The block written to *ppvOptions is passed back later as pvOptions to the command nCommand
   names. */
SCCEXTERNC SCCRTN SccGetCommandOptions(LPVOID pContext, HWND hWnd, enum SCCCOMMAND nCommand,
                                       LPCMDOPTS* ppvOptions);

/* Status queries */
SCCEXTERNC SCCRTN SccQueryInfo(LPVOID pContext, LONG nFiles, LPCSTR* lpFileNames,
                               LPLONG lpStatus);
/* lpStatus receives one SCC_STATUS bit set per name, so it must hold nFiles LONGs. */
SCCEXTERNC SCCRTN SccQueryInfoEx(LPVOID pContext, LONG nFiles, LPCSTR* lpFileNames,
                                 LPLONG lpStatus, QUERYINFOEXFUNC pfnCallback,
                                 LPVOID pvCallerData);
/* lpStatus receives one SCC_DIRSTATUS value per folder. */
SCCEXTERNC SCCRTN SccDirQueryInfo(LPVOID pContext, LONG nDirs, LPCSTR* lpDirNames,
                                  LPLONG lpStatus);
/* Each call yields one event (a file and its status), and *pnEventsRemaining tells how many are
   left, so callers loop until it is zero. */
SCCEXTERNC SCCRTN SccGetEvents(LPVOID pContext, LPSTR lpFileName, LPLONG lpStatus,
                               LPLONG pnEventsRemaining);
SCCEXTERNC SCCRTN SccQueryChanges(LPVOID pContext, LONG nFiles, LPCSTR* lpFileNames,
                                  QUERYCHANGESFUNC pfnCallback, LPVOID pvCallerData);
SCCEXTERNC SCCRTN SccPopulateList(LPVOID pContext, enum SCCCOMMAND nCommand, LONG nFiles,
                                  LPCSTR* lpFileNames, POPLISTFUNC pfnPopulate,
                                  LPVOID pvCallerData, LPLONG lpStatus, LONG fOptions);
SCCEXTERNC SCCRTN SccPopulateDirList(LPVOID pContext, LONG nDirs, LPCSTR* lpDirPaths,
                                     POPDIRLISTFUNC pfnPopulate, LPVOID pvCallerData,
                                     LONG dwFlags);
SCCEXTERNC SCCRTN SccEnumChangedFiles(LPVOID pContext, HWND hWnd, LONG nFiles,
                                      LPCSTR* lpFileNames, LPLONG plFileStatus);

/* Test support and the stand-alone options sheet */
SCCEXTERNC LONG TestSetTestMode(LPSTR lpText);
SCCEXTERNC LONG TestClearGlobSettings(void);
/* Three parallel arrays, each nCount long: keys, values and kinds. */
SCCEXTERNC LONG TestSetOptions(LONG nCount, LPCSTR* lpKeys, LPCSTR* lpValues, const LONG* lpKinds);
SCCEXTERNC void PSccProperties(void);

/* Verbs beyond the IDE interface, for hosts that show the provider's
 * read-side work as text: history, annotation, properties, a file's content
 * at a revision, the repository browser. The verb's result goes to the
 * callback on stream HB_VERB_OUT (bytes as they are, zero bytes included);
 * the reason of a failure on HB_VERB_ERR. Answers SCC_OK, an informational
 * code (SCC_I_OPERATIONCANCELED when the user cancelled a dialog),
 * SCC_E_OPNOTSUPPORTED for a verb this library does not know, or
 * SCC_E_NONSPECIFICERROR with the reason written. */
#define HB_VERB_OUT 1
#define HB_VERB_ERR 2
/* Bytes may contain zeros, so lpBytes isn't a C string; read exactly nBytes. One verb may call
   this many times. */
typedef void (*HBVERBWRITEPROC)(LPVOID pvCallerData, LONG nStream, LPCSTR lpBytes, LONG nBytes);
/* lpArgs holds nArgs strings, and pvCallerData is the value every pfnWrite call gets as its first
   argument. */
SCCEXTERNC SCCRTN HbRunVerb(LPVOID pContext, HWND hWnd, LPCSTR lpVerb, LONG nArgs, LPCSTR* lpArgs,
                            HBVERBWRITEPROC pfnWrite, LPVOID pvCallerData);

#ifdef __cplusplus
}
#endif

#endif /* HARBROOK_SCC_H */
